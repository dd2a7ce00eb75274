#pragma once
// ComponentReference<T>: an asset reference that only accepts a template whose root object carries
// a component T (or T = GameObject: any template). The base operations yield the scene object; the
// *Component* ones chain its T. Authored as the template's address.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetReference.h"
#include "engine/core/Task.h"

namespace ragduel::services::assets {

template <class T>
class ComponentReference : public engine::assets::AssetReference {
  static_assert(std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::GameObject>,
                "a ComponentReference names a component class or GameObject");

 public:
  using AssetReference::AssetReference;
  using AssetType = T;

  // The object's T, or null (as a shared_ptr that keeps the component's memory alive).
  static std::shared_ptr<T> ComponentOf(engine::GameObject& object) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return std::static_pointer_cast<engine::GameObject>(object.KeepAlive());
    } else {
      T* component = object.GetComponent<T>();
      return component ? std::shared_ptr<T>(component->KeepAlive(), component) : nullptr;
    }
  }

  // Authoring check: a scene object with a component T.
  static bool ValidateAsset(const engine::GameObject* object) {
    return object && !object->IsDestroyed() && (std::is_same_v<T, engine::GameObject> || object->GetComponent<T>());
  }
  // No check by path outside the authoring tools.
  static bool ValidateAsset(std::string_view /*path*/) { return false; }

  // Instantiates the template and yields the new object's T (null on failure).
  engine::Task<std::shared_ptr<T>> InstantiateComponentAsync(engine::assets::AssetSystem& assets,
                                                             engine::Transform* parent,
                                                             bool instantiateInWorldSpace = false) {
    auto operation = InstantiateAsync(assets, parent, instantiateInWorldSpace);
    co_await engine::assets::WaitFor(operation);
    engine::GameObject* object = operation->Instance();
    co_return object ? ComponentOf(*object) : nullptr;
  }
  // Loads the template as its inactive prototype and yields the prototype's T.
  engine::Task<std::shared_ptr<T>> LoadComponentAsync(engine::assets::AssetSystem& assets) {
    auto operation = LoadAssetAsync(assets);
    co_await engine::assets::WaitFor(operation);
    auto object = operation->template AssetAs<engine::GameObject>();
    co_return object ? ComponentOf(*object) : nullptr;
  }
  // Releases the component's object as an instance (a handle of it is given back with it).
  bool ReleaseInstance(engine::assets::AssetSystem& assets, T& component) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return assets.ReleaseInstance(component);
    else
      return !component.IsDestroyed() && assets.ReleaseInstance(component.GetGameObject());
  }
};

}  // namespace ragduel::services::assets
