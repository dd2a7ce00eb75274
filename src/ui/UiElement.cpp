/*
 * Moves an element between containers and the scene root, switching its object on or off to match,
 * and reports its release when it is disabled.
 */
#include "ui/UiElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UiContainer.h"

namespace ragduel::ui {

UiContainer* UiElement::Container() const { return _container.Get(); }

void UiElement::Awake() {
  input::Interactable::Awake();
  _gameObject = engine::Ref<engine::GameObject>(&GetGameObject());
}

void UiElement::SetContainer(UiContainer* container) {
  _container = engine::Ref<UiContainer>(container);
  engine::GameObject& object = GetGameObject();
  if (container) {
    GetTransform().SetParent(&container->GetTransform(), false);
    if (!object.ActiveInHierarchy()) SetActive(true);
  } else {
    // Detaching precedes the activity check because the old parent affects it: an element under an
    // inactive container becomes active at the root and is then switched off.
    GetTransform().SetParent(nullptr, false);
    if (object.ActiveInHierarchy()) SetActive(false);
  }
  OnContainerChanged.Invoke(*this);
}

void UiElement::OnDisable() {
  input::Interactable::OnDisable();
  if (_autoRelease) OnReleased.Invoke(*this);
}

}  // namespace ragduel::ui
