#pragma once
// UiManager: the one place controllers ask for a screen. Show: the element class's contract from
// the UiConfig -> an instance from the asset service (a pooled one when there is one) -> placed
// into a container chosen by layer order -> yielded. Hide: SetContainer(none) on the element,
// which deactivates it and so gives it back to the pool.
//
// Element classes come as the type parameter T or as a run-time type value (which then wins) and
// are matched exactly: a subclass of the requested class is not found. Container choice for a
// layer order: the first registered container of that order, else the first registered one; with
// none registered the element is yielded unplaced (under its contract's asset container). A show
// into a given container yields none and does nothing when that container is not registered.
// Two shows of one class that overlap each obtain their own instance. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "assets/AssetsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "ui/UiConfig.h"
#include "ui/UiContainer.h"
#include "ui/UiElement.h"

namespace ragduel::ui {

class UiManager {
 public:
  static constexpr std::int32_t ScreensLayerOrder = 1;
  static constexpr std::int32_t LoadingLayerOrder = 10;

  void Construct(std::shared_ptr<UiConfig> uiConfig, ragduel::assets::AssetsManager& assetsManager);
  void Initialize() {}

  template <class T>
  engine::Task<std::shared_ptr<T>> ShowUiElement(std::optional<std::type_index> elementType = std::nullopt) {
    return Show<T>(nullptr, ScreensLayerOrder, false, elementType);
  }
  template <class T>
  engine::Task<std::shared_ptr<T>> ShowUiElement(std::int32_t layerOrder,
                                                 std::optional<std::type_index> elementType = std::nullopt) {
    return Show<T>(nullptr, layerOrder, false, elementType);
  }
  template <class T>
  engine::Task<std::shared_ptr<T>> ShowUiElement(UiContainer* container,
                                                 std::optional<std::type_index> elementType = std::nullopt) {
    return Show<T>(container, 0, true, elementType);
  }

  template <class T>
  T* GetUiElement(std::optional<std::type_index> elementType = std::nullopt) const {
    for (UiContainer* container : Containers())
      if (T* found = container->GetElement<T>(elementType)) return found;
    return nullptr;
  }
  template <class T>
  T* GetUiElement(UiContainer* container, std::optional<std::type_index> elementType = std::nullopt) const {
    return IsRegistered(container) ? container->GetElement<T>(elementType) : nullptr;
  }
  template <class T>
  bool ContainsUiElement(std::optional<std::type_index> elementType = std::nullopt) const {
    return GetUiElement<T>(elementType) != nullptr;
  }
  template <class T>
  bool ContainsUiElement(UiContainer* container, std::optional<std::type_index> elementType = std::nullopt) const {
    return GetUiElement<T>(container, elementType) != nullptr;
  }

  void HideAllUiElements();
  void HideAllUiElements(UiContainer* container);
  template <class T>
  void HideAllUiElements(std::optional<std::type_index> elementType = std::nullopt) {
    for (UiContainer* container : Containers()) container->HideAllElements<T>(elementType);
  }
  template <class T>
  void HideAllUiElements(UiContainer* container, std::optional<std::type_index> elementType) {
    if (IsRegistered(container)) container->HideAllElements<T>(elementType);
  }
  // SetContainer(none) on the element; nothing for none.
  void HideUiElement(UiElement* element);

  // Appends the container unless it is none or already registered.
  void RegisterUiContainer(UiContainer* newContainer);
  // Removes the container if it is registered.
  void UnregisterUiContainer(UiContainer* container);
  // The first registered container of `layerOrder`; else the first registered one; none when no
  // container is registered.
  UiContainer* GetUiContainer(std::int32_t layerOrder) const;
  bool IsRegistered(const UiContainer* container) const;
  // The registered containers that still exist, in order of registration.
  std::vector<UiContainer*> Containers() const;

 private:
  template <class T>
  engine::Task<std::shared_ptr<T>> Show(UiContainer* container, std::int32_t layerOrder, bool containerGiven,
                                        std::optional<std::type_index> elementType) {
    if (containerGiven && !IsRegistered(container)) co_return nullptr;
    const engine::Ref<UiContainer> given(container);
    auto element = std::dynamic_pointer_cast<T>(co_await Obtain(elementType.value_or(std::type_index(typeid(T)))));
    if (!element || element->IsDestroyed()) co_return element;
    // The container is chosen after the instance exists: layers may have come or gone meanwhile.
    UiContainer* target = containerGiven ? given.Get() : GetUiContainer(layerOrder);
    if (target) target->AddElement(*element);
    co_return element;
  }
  // An instance of the element class's template, or none when the class has no contract.
  engine::Task<std::shared_ptr<UiElement>> Obtain(std::type_index elementType);

  std::shared_ptr<UiConfig> _uiConfig;
  ragduel::assets::AssetsManager* _assetsManager = nullptr;  // a shared instance of the container
  std::vector<engine::Ref<UiContainer>> _uiContainers;
};

}  // namespace ragduel::ui
