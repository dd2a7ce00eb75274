#pragma once
// UiElement: every screen and panel — a touchable object (Interactable) made from a template by
// the asset service, and an asset instance that goes back to the pool by itself.
//
// SetContainer(container), the one way an element is placed or removed:
//   1. remember the container;
//   2. a container: parent the element under the container's transform (local placement kept,
//      not the world one) and activate the element's object if it is not active in the hierarchy;
//   3. none: move it to the scene root (same rule) and deactivate it if it is active;
//   4. raise OnContainerChanged with the element.
// Deactivation runs the disable hook, which (with auto-release, the default) raises OnReleased, so
// the provider pools the instance before step 4 lets the old container drop it. A container
// subscribes to OnContainerChanged only after placing the element, so the event of a move reaches
// the previous container alone: an element sits in at most one container's list.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "input/Interactable.h"
#include "services/assets/IAssetInstance.h"

namespace ragduel::ui {

class UiContainer;

class UiElement : public input::Interactable, public services::assets::IAssetInstance {
 public:
  explicit UiElement(bool autoRelease = true) : _autoRelease(autoRelease) {}

  const std::string& AssetGUID() const override { return _assetGUID; }
  void SetAssetGUID(std::string guid) override { _assetGUID = std::move(guid); }
  // The element's own object, cached when it is created; none once it was destroyed.
  engine::GameObject* AssetObject() override { return _gameObject.Get(); }

  bool AutoRelease() const { return _autoRelease; }
  void SetAutoRelease(bool autoRelease) { _autoRelease = autoRelease; }

  UiContainer* Container() const;
  virtual void SetContainer(UiContainer* container);

  // Gives the element back to its provider, whatever auto-release says.
  void Release() { OnReleased.Invoke(*this); }

  // Raised after every change of container, including to none.
  engine::Event<UiElement&> OnContainerChanged;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool _autoRelease;
  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<UiContainer> _container;  // none while not placed
  std::string _assetGUID;               // the template it was made from; set by its provider
};

}  // namespace ragduel::ui
