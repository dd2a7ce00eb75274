#pragma once
// GameObject: a named scene object with a Transform and an ordered list of components. Owned by
// its Scene. Create objects through Scene::CreateGameObject.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ragduel::engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Transform& GetTransform() const { return *_transform; }
  Scene& GetScene() const { return *_scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int Layer() const { return _layer; }
  void SetLayer(int layer);

  // Adds a component; it is awoken and enabled at once when this object is active.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& component : _components)
      if (!component->IsDestroyed())
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& component : _components)
      if (!component->IsDestroyed())
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
  }
  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || ActiveInHierarchy())
      if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform->Children())
      if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }

  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class SceneRuntime;
  friend void Destroy(Object&);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (includeInactive || ActiveInHierarchy())
      for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : _transform->Children())
      child->GetGameObject().CollectInChildren<T>(found, includeInactive);
  }

  void Attach(std::shared_ptr<Component> component);
  void RefreshHierarchy();  // after an activation or parent change
  void RemoveComponent(Component& component);

  Scene* _scene;           // owner
  Transform* _transform;   // the first component, never removed
  std::vector<std::shared_ptr<Component>> _components;
  bool _activeSelf = true;
  int _layer = DefaultLayer;
};

}  // namespace ragduel::engine
