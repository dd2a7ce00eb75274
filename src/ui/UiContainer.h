#pragma once
// UiContainer: one layer of the on-screen UI. Registered with the UI manager while enabled (a
// disabled container is invisible to every manager operation without a container argument); holds
// the elements placed in it, in order of placement. Element classes are matched exactly: a
// subclass of the requested class does not match.
#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "ui/UiElement.h"

namespace ragduel::ui {

class UiManager;

class UiContainer final : public engine::Component, public engine::di::Injectable<UiContainer> {
 public:
  explicit UiContainer(std::int32_t layerOrder = 1) : _layerOrder(layerOrder) {}

  // Shared: elements and containers of the persistent UI may outlive the container's own scope
  // while the game shuts down, and they still unregister.
  void Construct(std::shared_ptr<UiManager> uiManager);

  std::int32_t LayerOrder() const { return _layerOrder; }

  // Nothing when the element is already here; else places it (SetContainer(this)), then listens
  // to its container changes, then appends it.
  void AddElement(UiElement& element);
  // Drops the element from the list (and stops listening) when it is here.
  void RemoveElement(UiElement& element);

  template <class T>
  T* GetElement(std::optional<std::type_index> elementType = std::nullopt) const {
    return dynamic_cast<T*>(FindElement(elementType.value_or(std::type_index(typeid(T)))));
  }
  template <class T>
  bool ContainsElement(std::optional<std::type_index> elementType = std::nullopt) const {
    return GetElement<T>(elementType) != nullptr;
  }
  // SetContainer(none) on every element (of exactly the class), over a copy of the list taken
  // first: each detachment removes that element from it.
  void HideAllElements();
  template <class T>
  void HideAllElements(std::optional<std::type_index> elementType = std::nullopt) {
    HideAllOf(elementType.value_or(std::type_index(typeid(T))));
  }

  // The live elements, in order of placement.
  std::vector<UiElement*> Elements() const;
  // The first element whose run-time class is exactly `type`, or none.
  UiElement* FindElement(std::type_index type) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnElementContainerChangedHandler(UiElement& element);
  void HideAllOf(std::optional<std::type_index> type);

  std::int32_t _layerOrder;
  std::shared_ptr<UiManager> _uiManager;  // none until injected
  std::vector<engine::Ref<UiElement>> _elements;
  bool _registered = false;
};

}  // namespace ragduel::ui

// Its injection is compiled once, in UiContainer.cpp, where the UI manager is a complete type.
extern template class ragduel::engine::di::Injectable<ragduel::ui::UiContainer>;
