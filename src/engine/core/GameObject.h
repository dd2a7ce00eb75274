#pragma once
// GameObject: a named scene object with a Transform and an ordered list of components. Owned by
// its Scene. Create objects through Scene::CreateGameObject.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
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

  // Hot paths (hit tests, contact delivery, rect layout) ask the same object for the same type
  // again and again, and a dynamic_cast scan per ask adds up: answers, "none" included, are
  // remembered per type until a component of this object is added, removed or destroyed.
  template <class T>
  T* GetComponent() const {
    const std::type_info& type = typeid(T);
    for (const Lookup& lookup : _lookups)
      if (*lookup.type == type) return static_cast<T*>(const_cast<void*>(lookup.found));
    T* found = nullptr;
    for (auto& component : _components)
      if (!component->IsDestroyed())
        if (auto* typed = dynamic_cast<T*>(component.get())) {
          found = typed;
          break;
        }
    _lookups.push_back({&type, static_cast<const void*>(found)});
    return found;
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

  // Counts, per thread, every change to what the scene graph holds and how: an object activated,
  // deactivated, re-parented or queued for destruction, a component added, removed, destroyed,
  // enabled or disabled. Caches of what a walk over objects found (the UI's draw order) are
  // good while it stands still. Not moved by transforms, rects or any other field.
  static std::uint64_t StructureRevision();
  static void NoteStructureChange();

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
  // After any change to the components or to whether one is destroyed.
  void ForgetLookups() const;
  void RefreshHierarchy();  // after an activation or parent change
  void RemoveComponent(Component& component);

  Scene* _scene;           // owner
  Transform* _transform;   // the first component, never removed
  std::vector<std::shared_ptr<Component>> _components;
  struct Lookup {
    const std::type_info* type;
    const void* found;  // the T* GetComponent<T> answered, or null
  };
  mutable std::vector<Lookup> _lookups;
  bool _activeSelf = true;
  int _layer = DefaultLayer;
};

}  // namespace ragduel::engine
