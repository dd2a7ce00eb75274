/*
 * Three widgets that fill themselves from injected state. Enabling one starts a detached wait that
 * ends on injection, destruction or inactivity, and it checks again which of these happened before
 * it touches the view. ItemCounter and AttributeStatProgress then keep the attribute they
 * subscribed to in a member, so that Unwatch can detach from that same attribute on disabling, on
 * destruction and before each new subscription.
 */
#include "ui/widgets/StatePanels.h"

#include <string>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/FloatAttribute.h"
#include "attributes/IAttributable.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/Tags.h"
#include "economy/InventoryManager.h"
#include "economy/Item.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "equipment/EquipmentsManager.h"

namespace ragduel::ui {

void EquipmentsNoveltyPanel::Construct(std::shared_ptr<equipment::EquipmentsManager> equipmentsManager) {
  _equipmentsManager = std::move(equipmentsManager);
  _isConsctruct = true;
}

void EquipmentsNoveltyPanel::OnEnable() {
  UiElement::OnEnable();
  ShowOnceConstructed().Forget();
}

engine::Task<> EquipmentsNoveltyPanel::ShowOnceConstructed() {
  // Ending on destruction or inactivity keeps a panel that is never injected from waiting forever;
  // its next enabling starts a new wait.
  co_await engine::WaitUntil([this] { return _isConsctruct || IsDestroyed() || !GetGameObject().ActiveInHierarchy(); });
  if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) co_return;
  // Without a manager the marker is hidden, just as when there is no novelty.
  if (engine::GameObject* marker = _noveltyStatusObject.Get())
    marker->SetActive(_equipmentsManager && _equipmentsManager->GetEquipmentsNoveltyStatus());
}

ItemCounter::~ItemCounter() { Unwatch(); }

void ItemCounter::Construct(std::shared_ptr<economy::InventoryManager> inventoryManager) {
  _inventoryManager = std::move(inventoryManager);
  _isConstruct = true;
}

void ItemCounter::SetView(engine::uikit::Text* countText, engine::uikit::Image* iconImage, std::string itemId) {
  _itemCountText = countText;
  _itemIconImage = iconImage;
  _itemID = std::move(itemId);
}

void ItemCounter::OnEnable() {
  UiElement::OnEnable();
  // Switching off and on again before injection can leave waits 1 and 2 both pending; when they
  // resume, only 2 still equals _enablings, so the inventory is read and subscribed to once.
  ShowOnceConstructed(++_enablings).Forget();
}

void ItemCounter::OnDisable() {
  Unwatch();
  UiElement::OnDisable();
}

engine::Task<> ItemCounter::ShowOnceConstructed(std::uint64_t enabling) {
  co_await engine::WaitUntil([this] { return _isConstruct || IsDestroyed() || !GetGameObject().ActiveSelf(); });
  if (IsDestroyed() || enabling != _enablings || !IsActiveAndEnabled()) co_return;
  // Detaches from the attribute of an earlier pass before a new one takes its place in the member.
  Unwatch();
  _item = _inventoryManager ? _inventoryManager->GetItem(_itemID) : nullptr;
  // An unknown item leaves the text and icon as they were.
  if (!_item) co_return;
  if (auto amount = _item->GetAttribute<attributes::DynamicsTag, attributes::AmountAttribute>()) {
    _itemAmountAttribute = amount;
    // The present amount is written by hand, because the subscription below only brings later
    // changes.
    OnAmountChanged(amount->Value());
    amount->OnValueChanged.Subscribe(this, &ItemCounter::OnAmountChanged);
  }
  if (engine::uikit::Image* icon = _itemIconImage.Get()) {
    auto sprite = _item->GetAttribute<attributes::StaticsTag, attributes::SpriteAttribute>();
    icon->SetSprite(sprite ? sprite->Value() : nullptr);
  }
}

void ItemCounter::OnAmountChanged(std::int32_t value) {
  if (engine::uikit::Text* text = _itemCountText.Get()) text->SetText(std::to_string(value));
}

// Clearing the pointer makes a repeated call do nothing, so disabling followed by destruction
// unsubscribes once.
void ItemCounter::Unwatch() {
  if (_itemAmountAttribute) _itemAmountAttribute->OnValueChanged.Unsubscribe(this, &ItemCounter::OnAmountChanged);
  _itemAmountAttribute.reset();
}

AttributeStatProgress::~AttributeStatProgress() { Unwatch(); }

void AttributeStatProgress::SetSource(attributes::IAttributable* attributable, std::shared_ptr<attributes::ITag> tag,
                                      std::shared_ptr<attributes::IAttribute> attribute, std::string attributableId) {
  _attributable = attributable;
  SetHolder(dynamic_cast<engine::Object*>(attributable), attributable);
  _tag = std::move(tag);
  _attribute = std::move(attribute);
  _attributableId = std::move(attributableId);
}

void AttributeStatProgress::SetHolder(engine::Object* object, attributes::IAttributable* attributable) {
  _attributableObject = object;
  // An empty Ref alone could mean a holder that never was an engine object or one that has since
  // been destroyed; this flag tells Find which.
  _attributableIsObject = object != nullptr;
  _attributable = attributable;
}

void AttributeStatProgress::SetThreshold(engine::uikit::RectTransform* threshold, float distance) {
  _thresholdTransform = threshold;
  _thresholdDistance = distance;
}

void AttributeStatProgress::Construct(persistence::DataManager& dataManager) {
  // A holder given through SetSource wins: the registry is then neither searched nor subscribed
  // to, so SetSource has to come before injection.
  if (!_attributable) {
    engine::Object* current = dataManager.GetData<attributes::IAttributable>(
        _attributableId, _attributableSubscription, [this](engine::Object* value) { OnAttributableChanged(value); });
    SetHolder(current, dynamic_cast<attributes::IAttributable*>(current));
  }
  _isConstructed = true;
}

void AttributeStatProgress::OnEnable() {
  StatProgress::OnEnable();
  FindOnceConstructed(++_enablings).Forget();
}

void AttributeStatProgress::OnDisable() {
  Unwatch();
  StatProgress::OnDisable();
}

engine::Task<> AttributeStatProgress::FindOnceConstructed(std::uint64_t enabling) {
  co_await engine::WaitUntil([this] { return _isConstructed || IsDestroyed() || !GetGameObject().ActiveSelf(); });
  if (IsDestroyed() || enabling != _enablings || !IsActiveAndEnabled()) co_return;
  Find();
}

void AttributeStatProgress::OnAttributableChanged(engine::Object* value) {
  // The new holder is stored even while the widget is disabled; the next enabling then finds its
  // attribute.
  SetHolder(value, dynamic_cast<attributes::IAttributable*>(value));
  Unwatch();
  if (IsActiveAndEnabled()) Find();
}

void AttributeStatProgress::Find() {
  Unwatch();
  // A holder that was a scene object and is gone counts as none.
  if (!_attributable || (_attributableIsObject && !_attributableObject) || !_attribute) return;
  // An attribute of another type casts to null and counts as not found, which leaves the bar at
  // its last fraction.
  auto found = std::dynamic_pointer_cast<attributes::FloatAttribute>(
      _attributable->GetAttributeOf(attributes::ModelClass::Of<attributes::ITag>(), _tag,
                                    attributes::ModelClass::Of<attributes::IAttribute>(), _attribute.get()));
  if (!found) return;
  // Has to be set before ShowValue, which returns at once without it.
  _floatAttribute = found;
  ShowValue(found->Value());
  found->OnValueChanged.Subscribe(this, &AttributeStatProgress::ShowValue);
}

void AttributeStatProgress::Unwatch() {
  if (_floatAttribute) _floatAttribute->OnValueChanged.Unsubscribe(this, &AttributeStatProgress::ShowValue);
  _floatAttribute.reset();
}

// The event's argument is ignored because the bar also needs the maximum, so both numbers are read
// from the attribute.
void AttributeStatProgress::ShowValue(float) {
  if (!_floatAttribute) return;
  const float maximum = _floatAttribute->MaxValue();
  // A zero maximum gives an empty bar instead of a division by zero. A value of 30 out of 120
  // gives 0.25, which puts a marker with a distance of 200 at x = 50.
  const float fraction = maximum != 0.0f ? _floatAttribute->Value() / maximum : 0.0f;
  SetProgress(fraction);
  if (engine::uikit::RectTransform* threshold = _thresholdTransform.Get())
    threshold->SetAnchoredPosition({fraction * _thresholdDistance, threshold->AnchoredPosition().y});
}

}  // namespace ragduel::ui
