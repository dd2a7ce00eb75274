/*
 * Drives four small display widgets that hold references to authored objects and skip whatever is
 * not set. Three of them show a value only when told to or when enabled; the price widget also
 * follows the inventory. Its injection and its price may come in either order: each drops the old
 * subscriptions, tries to subscribe again and redraws.
 */
#include "ui/widgets/Indicators.h"

#include <string>

#include "economy/InventoryManager.h"
#include "economy/Item.h"
#include "economy/ItemPrice.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "levels/LevelsManager.h"

namespace ragduel::ui {

void SwitchableUiElement::SetStateObjects(engine::GameObject* active, engine::GameObject* deactivated) {
  _activeStateObject = active;
  _deactivateStateObject = deactivated;
}

void SwitchableUiElement::Activate() {
  if (engine::GameObject* object = _activeStateObject.Get()) object->SetActive(true);
  if (engine::GameObject* object = _deactivateStateObject.Get()) object->SetActive(false);
}

void SwitchableUiElement::Deactivate() {
  if (engine::GameObject* object = _activeStateObject.Get()) object->SetActive(false);
  if (engine::GameObject* object = _deactivateStateObject.Get()) object->SetActive(true);
}

// Reads the object itself, so a change made elsewhere counts too; with no active-state object it
// is false even after Activate().
bool SwitchableUiElement::IsActivated() const {
  const engine::GameObject* object = _activeStateObject.Get();
  return object && object->ActiveSelf();
}

void StatProgress::SetProgress(float value) {
  if (engine::uikit::Image* image = _progressImage.Get()) image->SetFillAmount(value);
}

// The image is the only store of the value, so without one this is 0 whatever was set.
float StatProgress::Progress() const {
  const engine::uikit::Image* image = _progressImage.Get();
  return image ? image->FillAmount() : 0.0f;
}

ItemPricer::ItemPricer() = default;

ItemPricer::~ItemPricer() { Unwatch(); }

void ItemPricer::Construct(std::shared_ptr<economy::InventoryManager> inventoryManager) {
  // Must run before the manager is replaced: Unwatch() unsubscribes through the manager still
  // held.
  Unwatch();
  _inventoryManager = std::move(inventoryManager);
  Watch();
  UpdateView();
}

// Does not redraw; the new look shows at the next Construct, Initialize or inventory event.
void ItemPricer::SetView(engine::uikit::Text* priceText, std::string initText, engine::render::Color available,
                         engine::render::Color notAvailable) {
  _itemPriceText = priceText;
  _initText = std::move(initText);
  _availableStateColor = available;
  _notAvailableStateColor = notAvailable;
}

void ItemPricer::Initialize(std::shared_ptr<const economy::ItemPrice> itemPrice) {
  _itemPrice = std::move(itemPrice);
  Unwatch();
  Watch();
  UpdateView();
}

void ItemPricer::Watch() {
  // Until both the price and the inventory are there, nothing is subscribed.
  if (!_itemPrice || !_inventoryManager) return;
  if (auto item = _inventoryManager->GetItem(_itemPrice->ItemDataId())) {
    _itemAmoutAttribute = item->Amount();
    _itemAmoutAttribute->OnValueChanged.Subscribe(this, &ItemPricer::OnAmountChanged);
  }
  // The paying item may not be in the inventory yet (no coins at all): its first arrival, or a
  // new item after it was spent to nothing, is watched from then on.
  _inventoryManager->OnItemAdded.Subscribe(this, &ItemPricer::OnItemAdded);
  _watchingInventory = true;
}

void ItemPricer::Unwatch() {
  // The held attribute is the one subscribed to, so it can be left without looking the item up
  // again. Clearing it and the flag makes a second call do nothing.
  if (_itemAmoutAttribute) _itemAmoutAttribute->OnValueChanged.Unsubscribe(this, &ItemPricer::OnAmountChanged);
  _itemAmoutAttribute.reset();
  if (_watchingInventory && _inventoryManager)
    _inventoryManager->OnItemAdded.Unsubscribe(this, &ItemPricer::OnItemAdded);
  _watchingInventory = false;
}

void ItemPricer::OnItemAdded(const std::string& id, std::int32_t) {
  if (!_itemPrice || id != _itemPrice->ItemDataId()) return;
  auto item = _inventoryManager->GetItem(id);
  // The same attribute means it is already heard; subscribing again is skipped. A different one
  // replaces it, so one amount at most is followed.
  if (item && item->Amount() != _itemAmoutAttribute) {
    if (_itemAmoutAttribute) _itemAmoutAttribute->OnValueChanged.Unsubscribe(this, &ItemPricer::OnAmountChanged);
    _itemAmoutAttribute = item->Amount();
    _itemAmoutAttribute->OnValueChanged.Subscribe(this, &ItemPricer::OnAmountChanged);
  }
  UpdateView();
}

void ItemPricer::UpdateView() {
  engine::uikit::Text* text = _itemPriceText.Get();
  if (!_itemPrice || !text) return;
  text->SetText(_initText + std::to_string(_itemPrice->Amount()));
  // Without an inventory the price still shows, in the unavailable colour. A prefix "x" and an
  // amount of 50 give "x50".
  const bool affordable =
      _inventoryManager && _inventoryManager->ContainsItem(_itemPrice->ItemDataId(), _itemPrice->Amount());
  text->SetColor(affordable ? _availableStateColor : _notAvailableStateColor);
}

void CurrentLevelPanel::Construct(std::shared_ptr<levels::LevelsManager> levelsManager) {
  _levelsManager = std::move(levelsManager);
  // An enabling before the manager arrived showed nothing, so a panel already enabled catches up
  // here; a disabled one waits for its next enabling.
  if (IsActiveAndEnabled()) Refresh();
}

void CurrentLevelPanel::Refresh() {
  engine::uikit::Text* text = _levelText.Get();
  if (text && _levelsManager) text->SetText(std::to_string(_levelsManager->CurrentLevel()));
}

}  // namespace ragduel::ui
