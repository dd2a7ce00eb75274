/*
 * Binds data records to widgets: buttons that show a record and report it when clicked, a text
 * field that edits one, and lists that hand records out to fixed slots. Initialize reads a
 * record's attributes into the visible parts, then subscribes to attribute changes so that
 * selection, price and novelty marks follow the record. User input travels the other way, from a
 * widget's data event through the list's Forward. Since widgets are reused for new records, each
 * old subscription has to be dropped before the next record is taken.
 */
#include "ui/widgets/Datatables.h"

#include <string>

#include "attributes/Attributable.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/DataRecords.h"
#include "attributes/ItemAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "economy/ItemPrice.h"
#include "economy/ItemsManager.h"
#include "economy/PriceAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/Text.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::ui {

using attributes::DynamicsTag;
using attributes::StaticsTag;

namespace {

// Both the tag and the attribute type must match, since the same attribute type can be stored
// under another tag.
template <class TTag, class T>
bool Is(const std::shared_ptr<attributes::ITag>& tag, const std::shared_ptr<attributes::IAttribute>& attribute) {
  return std::dynamic_pointer_cast<TTag>(tag) && std::dynamic_pointer_cast<T>(attribute);
}

template <class T>
bool HoldsDynamic(attributes::IAttributable& holder) {
  return holder.GetAttribute<DynamicsTag, T>() != nullptr;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Without this the record could still call into a destroyed button.
DatatableButton::~DatatableButton() { Unfollow(); }

void DatatableButton::SetParts(engine::uikit::Image* image, engine::GameObject* selectedStateObject,
                               engine::uikit::Text* labelText) {
  _image = image;
  _selectedStateObject = selectedStateObject;
  _labelText = labelText;
}

// Safe to call repeatedly: with nothing followed it does nothing. It works on _followed rather
// than _data, so it reaches exactly the object that was subscribed to.
void DatatableButton::Unfollow() {
  if (!_followed) return;
  _followed->OnAttributeAdded().Unsubscribe(this, &DatatableButton::OnAttributeAddedHandler);
  _followed->OnAttributeRemoved().Unsubscribe(this, &DatatableButton::OnAttributeRemovedHandler);
  _followed.reset();
}

// Leaves the old record before storing the new one, but does not subscribe yet; callers do that
// through Subscribe once the parts are filled. Null comes back both for an empty record and for
// one without attributes, so callers check _data to tell them apart.
attributes::IAttributable* DatatableButton::Follow(DataRecord data) {
  Unfollow();
  _data = std::move(data);
  return dynamic_cast<attributes::IAttributable*>(_data.get());
}

void DatatableButton::Subscribe(attributes::IAttributable& holder) {
  // This pointer shares ownership with the record while pointing at its attribute interface, so
  // the record stays alive until Unfollow has unsubscribed from it.
  _followed = std::shared_ptr<attributes::IAttributable>(_data, &holder);
  holder.OnAttributeAdded().Subscribe(this, &DatatableButton::OnAttributeAddedHandler);
  holder.OnAttributeRemoved().Subscribe(this, &DatatableButton::OnAttributeRemovedHandler);
}

void DatatableButton::Initialize(DataRecord data) {
  attributes::IAttributable* holder = Follow(std::move(data));
  // An empty record means an unused slot: the button hides itself, and a later Initialize with a
  // record shows it again.
  if (!_data) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  if (!holder) return;
  if (engine::uikit::Image* image = _image.Get()) {
    // A missing colour or sprite leaves the image as it was, while a missing name clears the
    // label.
    if (auto color = holder->GetAttribute<StaticsTag, attributes::ColorAttribute>()) image->SetColor(color->Value());
    if (auto sprite = holder->GetAttribute<StaticsTag, attributes::SpriteAttribute>())
      image->SetSprite(sprite->Value());
  }
  if (engine::uikit::Text* label = _labelText.Get()) {
    auto name = holder->GetAttribute<StaticsTag, attributes::NameAttribute>();
    label->SetText(name ? name->Value() : "");
  }
  // Raises the selected or deselected event on every Initialize, even when the look does not
  // change, so listeners must accept repeats.
  if (HoldsDynamic<attributes::SelectedStatusAttribute>(*holder))
    Select();
  else
    Deselect();
  Subscribe(*holder);
}

void DatatableButton::Select() {
  Show(_selectedStateObject.Get(), true);
  _onSelected.Invoke(*this);
}

void DatatableButton::Deselect() {
  Show(_selectedStateObject.Get(), false);
  _onDeselected.Invoke(*this);
}

// Reads the look from the state object itself, so a button without one reports false even after
// Select.
bool DatatableButton::LooksSelected() const {
  const engine::GameObject* object = _selectedStateObject.Get();
  return object && object->ActiveSelf();
}

void DatatableButton::PointerClick(const input::InputData& inputData) {
  UiElement::PointerClick(inputData);
  // The record is handed out only while the button is interactable; the base class sees the click
  // either way.
  if (IsInteractable()) _onDataProvide.Invoke(_data);
}

void DatatableButton::OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                              const std::shared_ptr<attributes::IAttribute>& attribute) {
  // Selection is driven by the record: whoever adds or removes the dynamic status changes each
  // button that follows it.
  if (Is<DynamicsTag, attributes::SelectedStatusAttribute>(tag, attribute)) Select();
}

void DatatableButton::OnAttributeRemovedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                                const std::shared_ptr<attributes::IAttribute>& attribute) {
  if (Is<DynamicsTag, attributes::SelectedStatusAttribute>(tag, attribute)) Deselect();
}

void EquipmentButton::SetEquipmentParts(ItemPricer* pricer, engine::uikit::Text* levelText,
                                        engine::GameObject* noveltyStatusObject, engine::render::Color available,
                                        engine::render::Color notAvailable) {
  _itemPricer = pricer;
  _itemLevelText = levelText;
  _noveltyStatusObject = noveltyStatusObject;
  _availableColor = available;
  _notAvailableColor = notAvailable;
}

// Replaces the base Initialize instead of extending it, because the picture, name and colour come
// from other sources here. A change to the shared steps, such as hiding on an empty record or
// subscribing last, has to be made in both.
void EquipmentButton::Initialize(DataRecord data) {
  attributes::IAttributable* holder = Follow(std::move(data));
  if (!_data) {
    // Cleared so that a hidden slot does not keep the availability of its previous record.
    _isAvailable = false;
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  if (!holder) return;
  _isAvailable = HoldsDynamic<attributes::AvailableStatusAttribute>(*holder);
  engine::uikit::Image* image = GetImage();
  std::shared_ptr<attributes::SpriteAttribute> sprite;
  std::shared_ptr<attributes::NameAttribute> name;
  // The record may only refer to an item; picture and name are then looked up in that item's own
  // data.
  if (auto item = holder->GetAttribute<StaticsTag, attributes::ItemAttribute>(); item && _itemsManager)
    if (auto* itemHolder = dynamic_cast<attributes::IAttributable*>(_itemsManager->GetItemData(item->Value()).get())) {
      sprite = itemHolder->GetAttribute<StaticsTag, attributes::SpriteAttribute>();
      name = itemHolder->GetAttribute<StaticsTag, attributes::NameAttribute>();
    }
  // Only the sprite falls back to the record itself. Without item data the name stays empty and
  // the label is cleared.
  if (!sprite) sprite = holder->GetAttribute<StaticsTag, attributes::SpriteAttribute>();
  if (sprite && image) image->SetSprite(sprite->Value());
  if (engine::uikit::Text* label = Label()) label->SetText(name ? name->Value() : "");
  if (HoldsDynamic<attributes::SelectedStatusAttribute>(*holder))
    Select();
  else
    Deselect();
  Show(_noveltyStatusObject.Get(), HoldsDynamic<attributes::NoveltyStatusAttribute>(*holder));
  ItemPricer* pricer = _itemPricer.Get();
  // The price shows only for an available item that is not unlocked yet. An unavailable item, or
  // one without a price, hides the pricer so that a reused button does not keep an old price.
  if (auto price = holder->GetAttribute<StaticsTag, economy::PriceAttribute>(); price && _isAvailable) {
    if (pricer) {
      pricer->Initialize(std::dynamic_pointer_cast<const economy::ItemPrice>(price->Price()));
      Show(&pricer->GetGameObject(), !HoldsDynamic<attributes::UnlockedStatusAttribute>(*holder));
    }
  } else if (pricer) {
    Show(&pricer->GetGameObject(), false);
  }
  engine::uikit::Text* levelText = _itemLevelText.Get();
  if (levelText) {
    auto level = holder->GetAttribute<StaticsTag, attributes::LevelAttribute>();
    levelText->SetText(level ? "Level " + std::to_string(level->Value()) : "");
    // The level text is the counterpart of the price: it shows while the item is unavailable, for
    // example "Level 5", and hides once it is available.
    Show(&levelText->GetGameObject(), !_isAvailable);
  }
  if (image) image->SetColor(_isAvailable ? _availableColor : _notAvailableColor);
  Subscribe(*holder);
}

void EquipmentButton::PointerClick(const input::InputData& inputData) {
  // An unavailable button drops the click before any base class sees it, so no record is provided.
  if (_isAvailable) DatatableButton::PointerClick(inputData);
}

void EquipmentButton::OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                              const std::shared_ptr<attributes::IAttribute>& attribute) {
  // Unlocking hides the price at once. Availability is not watched here: a change to it shows at
  // the next Initialize.
  if (Is<DynamicsTag, attributes::UnlockedStatusAttribute>(tag, attribute))
    if (ItemPricer* pricer = _itemPricer.Get()) Show(&pricer->GetGameObject(), false);
  DatatableButton::OnAttributeAddedHandler(tag, attribute);
}

void EquipmentButton::OnAttributeRemovedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                                const std::shared_ptr<attributes::IAttribute>& attribute) {
  // Only the loss of novelty is followed; novelty gained later shows at the next Initialize.
  if (Is<DynamicsTag, attributes::NoveltyStatusAttribute>(tag, attribute)) Show(_noveltyStatusObject.Get(), false);
  DatatableButton::OnAttributeRemovedHandler(tag, attribute);
}

void DatatableField::SetInputField(engine::uikit::InputField* inputField) {
  // Must come before the assignment, because Listen works on whichever field _inputField refers to
  // at that moment.
  Listen(false);
  _inputField = inputField;
  // A template is put together while its object is active: the field may come after the enabling.
  if (IsActiveAndEnabled()) Listen(true);
}

void DatatableField::Initialize(DataRecord data) {
  // Anything but a string record, null included, is ignored and the previous record stays bound.
  auto text = std::dynamic_pointer_cast<attributes::StringData>(data);
  if (!text) return;
  _data = std::move(data);
  _stringData = std::move(text);
  // Showing the record is no edit: nothing is raised for it.
  if (engine::uikit::InputField* field = _inputField.Get()) field->SetTextWithoutNotify(_stringData->Value());
}

void DatatableField::OnEnable() {
  DatatableUiElement::OnEnable();
  Listen(true);
}

void DatatableField::OnDisable() {
  Listen(false);
  DatatableUiElement::OnDisable();
}

void DatatableField::Listen(bool listen) {
  engine::uikit::InputField* field = _inputField.Get();
  // Without a field the flag is left alone, so enabling first and setting the field later still
  // attaches the handler. The flag also prevents a double subscription.
  if (listen == _listening || !field) return;
  _listening = listen;
  if (listen)
    field->OnValueChanged.Subscribe(this, &DatatableField::OnValueChanged);
  else
    field->OnValueChanged.Unsubscribe(this, &DatatableField::OnValueChanged);
}

void DatatableField::OnValueChanged(const std::string& text) {
  // Typing before a record is bound changes nothing and raises nothing.
  if (!_stringData) return;
  // The edit is written into the shared record before the event, so listeners read the new text
  // from it.
  _stringData->SetValue(text);
  _onDataProvide.Invoke(_data);
}

// The slots are plain pointers used without a check: none may be null, and the old ones must still
// exist here so they can be unsubscribed.
void StaticDatatableUiElementsController::SetSlots(std::vector<DatatableUiElement*> slots) {
  Listen(false);
  _datatableUiElements = std::move(slots);
  if (IsActiveAndEnabled()) Listen(true);
}

void StaticDatatableUiElementsController::Initialize(const DataRecords& datas) {
  // Every slot is initialized, so leftovers are reset: with five slots and three records, the last
  // two get null, which makes a button hide. Records beyond the last slot are not shown.
  for (std::size_t i = 0; i < _datatableUiElements.size(); ++i)
    _datatableUiElements[i]->Initialize(i < datas.size() ? datas[i] : nullptr);
  DatatableUiElementsController::Initialize(datas);
}

void StaticDatatableUiElementsController::Listen(bool listen) {
  // Keeps each slot subscribed at most once, however often this is called with the same value.
  if (listen == _listening) return;
  _listening = listen;
  for (DatatableUiElement* slot : _datatableUiElements) {
    if (listen)
      slot->OnDataProvide().Subscribe(this, &StaticDatatableUiElementsController::Forward);
    else
      slot->OnDataProvide().Unsubscribe(this, &StaticDatatableUiElementsController::Forward);
  }
}

void EquipmentsDatatableUiElementsController::Initialize(const DataRecords& datas) {
  // Drops the subscriptions to the previous records first; otherwise their changes would still
  // reach this list.
  Unfollow();
  // A reused list must not keep the marker of the records it showed before.
  Show(_noveltyStatusObject.Get(), false);
  for (const DataRecord& data : datas) {
    auto* holder = dynamic_cast<attributes::IAttributable*>(data.get());
    // Only records that are new right now are followed, since the handler reacts to nothing but
    // the loss of that status.
    if (!holder || !HoldsDynamic<attributes::NoveltyStatusAttribute>(*holder)) continue;
    Show(_noveltyStatusObject.Get(), true);
    holder->OnAttributeRemoved().Subscribe(this, &EquipmentsDatatableUiElementsController::OnAttributeRemovedHandler);
    // Shares the record's ownership, so it outlives its place in the caller's list until Unfollow
    // runs.
    _followed.emplace_back(data, holder);
  }
  StaticDatatableUiElementsController::Initialize(datas);
}

void EquipmentsDatatableUiElementsController::Unfollow() {
  for (const auto& holder : _followed)
    holder->OnAttributeRemoved().Unsubscribe(this, &EquipmentsDatatableUiElementsController::OnAttributeRemovedHandler);
  _followed.clear();
}

void EquipmentsDatatableUiElementsController::OnAttributeRemovedHandler(
    const std::shared_ptr<attributes::ITag>& tag, const std::shared_ptr<attributes::IAttribute>& attribute) {
  if (!Is<DynamicsTag, attributes::NoveltyStatusAttribute>(tag, attribute)) return;
  // Checks the whole list again, because one item losing its novelty must not clear the marker
  // while another is still new: with two new items, the first loss leaves it on.
  bool anyNew = false;
  for (const DataRecord& data : _datas)
    if (auto* holder = dynamic_cast<attributes::IAttributable*>(data.get()))
      anyNew = anyNew || HoldsDynamic<attributes::NoveltyStatusAttribute>(*holder);
  Show(_noveltyStatusObject.Get(), anyNew);
}

}  // namespace ragduel::ui
