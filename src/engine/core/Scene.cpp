/*
 * Keeps a scene's objects in one flat owning list, while the tree itself lives in the transforms'
 * parent and child links. Creating, moving and removing objects edits that list and notes a
 * structure change. Teardown goes through the runtime, which runs the hooks and calls back into
 * Remove() for each object.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneRuntime.h"

namespace ragduel::engine {

Scene::Scene(SceneRuntime& runtime, std::string name, int handle)
    : _runtime(&runtime), _name(std::move(name)), _handle(handle) {}

Scene::~Scene() { DestroyAllNow(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  Scene& home = parent ? parent->GetGameObject().GetScene() : *this;
  auto object = std::make_shared<GameObject>(home, std::move(name));
  GameObject& ref = *object;
  home._objects.push_back(std::move(object));
  GameObject::NoteStructureChange();
  if (parent) {
    ref.GetTransform()._parent = parent;
    parent->_children.push_back(&ref.GetTransform());
  }
  ref.RefreshHierarchy();
  return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& object : _objects)
    if (!object->IsDestroyed() && !object->GetTransform().Parent()) roots.push_back(object.get());
  return roots;
}

void Scene::MoveHere(GameObject& root) {
  Scene& from = root.GetScene();
  if (&from == this) return;
  GameObject::NoteStructureChange();
  // The list grows while the loop walks it, which gathers every descendant, parents before
  // children. Indexing is needed because push_back may reallocate.
  std::vector<GameObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->GetTransform().Children()) subtree.push_back(&child->GetGameObject());
  for (GameObject* object : subtree) {
    auto it = std::find_if(from._objects.begin(), from._objects.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == from._objects.end()) continue;
    _objects.push_back(std::move(*it));
    from._objects.erase(it);
    object->_scene = this;
  }
}

void Scene::Remove(GameObject& object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&object](const auto& owned) { return owned.get() == &object; });
  // Erasing drops the scene's ownership, so a caller that still uses the object must hold its own
  // shared pointer.
  if (it != _objects.end()) _objects.erase(it);
  GameObject::NoteStructureChange();
}

void Scene::DestroyAllNow() {
  // Cleared first, so teardown hooks already see IsLoaded() as false.
  _loaded = false;
  // Hooks may create objects here while we tear down; keep going until the scene is empty.
  while (!_objects.empty()) {
    auto roots = RootObjects();
    // Without a live root there is nothing to hand to the runtime, and the loop would never end;
    // the remaining objects are released directly.
    if (roots.empty()) {
      _objects.clear();
      break;
    }
    for (GameObject* root : roots) _runtime->DestroyNow(*root);
  }
}

}  // namespace ragduel::engine
