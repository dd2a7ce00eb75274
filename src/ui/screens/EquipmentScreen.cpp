/*
 * Fills the screen's widgets from an equipment record and its item definition, and turns clicks on
 * them into the screen's events. Initialize does the full fill and then calls
 * PrepareFunctionality, which runs again when an unlocked status is added to the record. The
 * subscription to the record lasts from one Initialize to the next or to destruction, while those
 * to the widgets follow enabling and disabling through Listen. SetParts belongs before Initialize,
 * since it stores new parts without filling them.
 */
#include "ui/screens/EquipmentScreen.h"

#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/ItemAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "economy/ItemPrice.h"
#include "economy/ItemsManager.h"
#include "economy/PriceAttribute.h"
#include "economy/PurchaseData.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/Toggle.h"
#include "equipment/EquipmentsDatas.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::ui {

using attributes::DynamicsTag;
using attributes::StaticsTag;

namespace {

// Tests presence alone: a status under DynamicsTag counts as set whatever it contains.
template <class T>
bool Holds(attributes::IAttributable& holder) {
  return holder.GetAttribute<DynamicsTag, T>() != nullptr;
}

// Widgets are optional, so a part left null is skipped.
void Show(engine::Component* part, bool shown) {
  if (part) part->GetGameObject().SetActive(shown);
}

// A bar for one of the item's stats: shown with value / maximum, or hidden without the stat.
template <class T>
void ShowStat(StatProgress* bar, attributes::IAttributable* item) {
  auto stat = item ? item->GetAttribute<StaticsTag, T>() : nullptr;
  Show(bar, stat != nullptr);
  if (stat && bar) bar->SetProgress(stat->Value() / stat->MaxValue());
}

}  // namespace

EquipmentScreen::EquipmentScreen() = default;

EquipmentScreen::~EquipmentScreen() {
  // The record is shared and can outlive the screen, so the handler has to be removed here.
  if (_attributable) _attributable->OnAttributeAdded().Unsubscribe(this, &EquipmentScreen::OnAttributeAddedHandler);
}

void EquipmentScreen::Construct(std::shared_ptr<economy::ItemsManager> itemsManager) {
  _itemsManager = std::move(itemsManager);
}

void EquipmentScreen::SetParts(EquipmentScreenParts parts) {
  // The old widgets are unsubscribed before the swap and the new ones subscribed after it;
  // otherwise the old ones would keep calling this screen.
  const bool listening = _listening;
  if (listening) Listen(false);
  _parts = std::move(parts);
  if (listening) Listen(true);
}

void EquipmentScreen::Initialize(std::shared_ptr<attributes::ModelObject> data) {
  // Leaves the previous record first, so showing several records in turn, or one record twice,
  // keeps a single subscription.
  if (_attributable) _attributable->OnAttributeAdded().Unsubscribe(this, &EquipmentScreen::OnAttributeAddedHandler);
  _data = std::move(data);
  // A null record casts to null as well, and so takes the same way out as a record that holds no
  // attributes.
  _attributable = std::dynamic_pointer_cast<attributes::IAttributable>(_data);
  if (!_attributable) {
    GetGameObject().SetActive(false);
    return;
  }
  // Cleared so that a record without an item attribute does not show the previous item's
  // definition.
  _itemData.reset();
  if (auto item = _attributable->GetAttribute<StaticsTag, attributes::ItemAttribute>(); item && _itemsManager)
    _itemData = _itemsManager->GetItemData(item->Value());
  // Without a definition this is null, which keeps the defaults below and hides the three bars.
  const auto itemHolder = std::dynamic_pointer_cast<attributes::IAttributable>(_itemData);
  engine::render::Color color = _parts.defaultImageColor;
  std::shared_ptr<engine::render::Sprite> sprite = _parts.defaultImageSprite;
  std::string name = "Nothing";
  if (itemHolder) {
    if (auto attribute = itemHolder->GetAttribute<StaticsTag, attributes::ColorAttribute>()) color = attribute->Value();
    if (auto attribute = itemHolder->GetAttribute<StaticsTag, attributes::SpriteAttribute>()) sprite = attribute->Value();
    auto attribute = itemHolder->GetAttribute<StaticsTag, attributes::NameAttribute>();
    name = attribute ? attribute->Value() : "No Name Item";
  }
  if (engine::uikit::Image* image = _parts.itemImage) {
    image->SetColor(color);
    image->SetSprite(sprite);
  }
  if (engine::uikit::Text* text = _parts.itemNameText) text->SetText(name);
  ShowStat<attributes::AttackAttribute>(_parts.attack, itemHolder.get());
  ShowStat<attributes::DefenseAttribute>(_parts.defence, itemHolder.get());
  ShowStat<attributes::WeightAttribute>(_parts.weight, itemHolder.get());
  // The price is read from the record, not from the item definition. A price that is not an
  // ItemPrice reaches the pricer as null.
  if (auto price = _attributable->GetAttribute<StaticsTag, economy::PriceAttribute>(); price && _parts.pricer)
    _parts.pricer->Initialize(std::dynamic_pointer_cast<const economy::ItemPrice>(price->Price()));
  PrepareFunctionality();
  _attributable->OnAttributeAdded().Subscribe(this, &EquipmentScreen::OnAttributeAddedHandler);
  // Comes last, so a screen that was inactive has its toggles set before Listen subscribes to
  // them.
  GetGameObject().SetActive(true);
}

void EquipmentScreen::PrepareFunctionality() {
  if (!_data || !_attributable) return;
  const bool unlocked = Holds<attributes::UnlockedStatusAttribute>(*_attributable);
  const bool shield = std::dynamic_pointer_cast<equipment::ShieldData>(_data) != nullptr;
  Show(_parts.purchase, !unlocked);
  Show(_parts.apply, unlocked);
  // A record that is both a shield and a one-handed weapon counts as a shield, so it gets the
  // shield toggle and not the two hand toggles.
  const bool oneHanded = !shield && std::dynamic_pointer_cast<equipment::OneHandedWeaponData>(_data) != nullptr;
  Show(_parts.leftHand, oneHanded && unlocked);
  Show(_parts.rightHand, oneHanded && unlocked);
  if (oneHanded) {
    if (_parts.leftHand) _parts.leftHand->SetIsOn(Holds<attributes::LeftWeaponSelectedStatusAttribute>(*_attributable));
    if (_parts.rightHand)
      _parts.rightHand->SetIsOn(Holds<attributes::RightWeaponSelectedStatusAttribute>(*_attributable));
  }
  Show(_parts.shield, shield && unlocked);
  if (shield && unlocked && _parts.shield)
    _parts.shield->SetIsOn(Holds<attributes::LeftWeaponSelectedStatusAttribute>(*_attributable));
  _rightToggleEnabled = !shield;
  _rightToggleInFrames = 1;
}

void EquipmentScreen::Update() {
  AbstractScreen::Update();
  // Starting from 1, the first Update lowers the counter to 0 and returns; the second lowers it to
  // -1 and applies the stored value. Later ones stop at the first test until PrepareFunctionality
  // sets it again.
  if (_rightToggleInFrames < 0 || _rightToggleInFrames-- > 0) return;
  if (_parts.rightHand) _parts.rightHand->SetEnabled(_rightToggleEnabled);
}

void EquipmentScreen::OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                              const std::shared_ptr<attributes::IAttribute>& attribute) {
  // Hand statuses added while the screen is open do not pass this test, so they do not move the
  // toggles.
  if (std::dynamic_pointer_cast<DynamicsTag>(tag) && std::dynamic_pointer_cast<attributes::UnlockedStatusAttribute>(attribute))
    PrepareFunctionality();
}

void EquipmentScreen::OnPurchase() {
  if (!OnDataProvide.HasSubscribers()) return;
  // Stays null when the record has no price attribute; the purchase data is sent all the same.
  std::shared_ptr<const services::purchases::IPrice> price;
  if (_attributable)
    if (auto attribute = _attributable->GetAttribute<StaticsTag, economy::PriceAttribute>()) price = attribute->Price();
  OnDataProvide.Invoke(std::make_shared<economy::PurchaseData>(price));
}

void EquipmentScreen::OnApply() {
  // Subscribers run while the screen is still active and its record still set.
  OnApplied.Invoke();
  GetGameObject().SetActive(false);
}

void EquipmentScreen::OnEnable() {
  AbstractScreen::OnEnable();
  Listen(true);
}

void EquipmentScreen::OnDisable() {
  Listen(false);
  AbstractScreen::OnDisable();
}

void EquipmentScreen::Listen(bool listen) {
  // Makes a repeated call do nothing, so a handler is not subscribed twice.
  if (listen == _listening) return;
  _listening = listen;
  // Hide is named as a member of AbstractScreen, so it is paired with a base pointer; both
  // branches must use the same pair for the removal to match.
  auto* self = static_cast<AbstractScreen*>(this);
  if (listen) {
    if (_parts.purchase) _parts.purchase->OnClick.Subscribe(this, &EquipmentScreen::OnPurchase);
    if (_parts.apply) _parts.apply->OnClick.Subscribe(this, &EquipmentScreen::OnApply);
    if (_parts.close) _parts.close->OnClick.Subscribe(self, &AbstractScreen::Hide);
    if (_parts.leftHand) _parts.leftHand->OnValueChanged.Subscribe(this, &EquipmentScreen::OnLeft);
    if (_parts.rightHand) _parts.rightHand->OnValueChanged.Subscribe(this, &EquipmentScreen::OnRight);
    // Shares OnLeft with the left hand toggle; PrepareFunctionality shows at most one of the two.
    if (_parts.shield) _parts.shield->OnValueChanged.Subscribe(this, &EquipmentScreen::OnLeft);
  } else {
    if (_parts.purchase) _parts.purchase->OnClick.Unsubscribe(this, &EquipmentScreen::OnPurchase);
    if (_parts.apply) _parts.apply->OnClick.Unsubscribe(this, &EquipmentScreen::OnApply);
    if (_parts.close) _parts.close->OnClick.Unsubscribe(self, &AbstractScreen::Hide);
    if (_parts.leftHand) _parts.leftHand->OnValueChanged.Unsubscribe(this, &EquipmentScreen::OnLeft);
    if (_parts.rightHand) _parts.rightHand->OnValueChanged.Unsubscribe(this, &EquipmentScreen::OnRight);
    if (_parts.shield) _parts.shield->OnValueChanged.Unsubscribe(this, &EquipmentScreen::OnLeft);
  }
}

}  // namespace ragduel::ui
