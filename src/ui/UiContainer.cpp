/*
 * Keeps the list of elements placed in one UI layer and registers that layer with the UI manager.
 * The list follows each element's OnContainerChanged event: when an element is moved or detached,
 * the handler removes it here, so callers only need SetContainer.
 */
#include "ui/UiContainer.h"

#include <algorithm>

#include "ui/UiManager.h"

template class ragduel::engine::di::Injectable<ragduel::ui::UiContainer>;

namespace ragduel::ui {

void UiContainer::Construct(std::shared_ptr<UiManager> uiManager) {
  _uiManager = std::move(uiManager);
  // Injected while already enabled (built active): register now, as the enable hook would have.
  if (IsActiveAndEnabled() && !_registered) OnEnable();
}

void UiContainer::OnEnable() {
  // Enabling can come before injection; Construct then calls this again once the manager is there.
  if (!_uiManager) return;
  _registered = true;
  _uiManager->RegisterUiContainer(this);
}

void UiContainer::OnDisable() {
  // `_registered` pairs each unregistration with an earlier registration.
  if (!_uiManager || !_registered) return;
  _registered = false;
  _uiManager->UnregisterUiContainer(this);
}

void UiContainer::AddElement(UiElement& element) {
  if (std::any_of(_elements.begin(), _elements.end(), [&](const auto& each) { return each.Get() == &element; })) return;
  // Placing comes before subscribing because SetContainer raises OnContainerChanged, and this
  // container's own handler would otherwise react to the placement.
  element.SetContainer(this);
  element.OnContainerChanged.Subscribe(this, &UiContainer::OnElementContainerChangedHandler);
  _elements.emplace_back(&element);
}

void UiContainer::RemoveElement(UiElement& element) {
  auto found =
      std::find_if(_elements.begin(), _elements.end(), [&](const auto& each) { return each.Get() == &element; });
  if (found == _elements.end()) return;
  element.OnContainerChanged.Unsubscribe(this, &UiContainer::OnElementContainerChangedHandler);
  _elements.erase(found);
}

void UiContainer::OnElementContainerChangedHandler(UiElement& element) { RemoveElement(element); }

std::vector<UiElement*> UiContainer::Elements() const {
  std::vector<UiElement*> live;
  // A destroyed element reads as null and is skipped, so the result can be shorter than
  // `_elements`.
  for (const auto& each : _elements)
    if (UiElement* element = each.Get()) live.push_back(element);
  return live;
}

UiElement* UiContainer::FindElement(std::type_index type) const {
  for (const auto& each : _elements)
    if (UiElement* element = each.Get(); element && std::type_index(typeid(*element)) == type) return element;
  return nullptr;
}

void UiContainer::HideAllElements() { HideAllOf(std::nullopt); }

void UiContainer::HideAllOf(std::optional<std::type_index> type) {
  // SetContainer(nullptr) leads back into RemoveElement, which erases from `_elements`; looping
  // over that vector directly would invalidate the iterators.
  for (UiElement* element : Elements())
    if (!type || std::type_index(typeid(*element)) == *type) element->SetContainer(nullptr);
}

}  // namespace ragduel::ui
