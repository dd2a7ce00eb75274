#pragma once
// Scene: owns its GameObjects (roots and children). Scenes are created and unloaded by the
// SceneManager; unloading destroys every object at once (OnDisable, then OnDestroy).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace ragduel::engine {

class SceneRuntime;

class Scene {
 public:
  Scene(SceneRuntime& runtime, std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  SceneRuntime& Runtime() const { return *_runtime; }

  // A parent in another scene puts the new object into the parent's scene.
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::shared_ptr<GameObject>>& Objects() const { return _objects; }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (auto& object : _objects)
      if (!object->IsDestroyed() && (includeInactive || object->ActiveInHierarchy()))
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    return found;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

 private:
  friend class SceneManager;
  friend class SceneRuntime;
  friend class Transform;
  friend class GameObject;

  // Moves `root` and its descendants from their scene into this one.
  void MoveHere(GameObject& root);
  void Remove(GameObject& object);
  void DestroyAllNow();

  SceneRuntime* _runtime;  // owned by the application; outlives every scene
  std::string _name;
  int _handle;
  bool _loaded = true;
  std::vector<std::shared_ptr<GameObject>> _objects;
};

}  // namespace ragduel::engine
