/*
 * Keeps an object's components and passes activation changes down the transform tree. SetActive
 * changes only this object's own flag; RefreshHierarchy then lets each component compare its state
 * with the whole chain of parents. Changes to the component list also drop the remembered lookups.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ragduel::engine {

namespace {
// One counter per thread, so a revision is comparable only with others read on the same thread.
thread_local std::uint64_t structureRevision = 0;
}

std::uint64_t GameObject::StructureRevision() { return structureRevision; }
void GameObject::NoteStructureChange() { ++structureRevision; }

void GameObject::ForgetLookups() const {
  _lookups.clear();
  NoteStructureChange();
}

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene) {
  SetName(std::move(name));
  auto transform = std::make_shared<Transform>();
  _transform = transform.get();
  // Wired by hand instead of through Attach, so no activation hooks run while the object is still
  // being constructed.
  transform->_gameObject = this;
  transform->SetName(Name());
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = _transform; t; t = t->Parent())
    if (!t->GetGameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || IsDestroyed()) return;
  _activeSelf = active;
  NoteStructureChange();
  RefreshHierarchy();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerCount) {
    Log::Error("core", "Layer index out of range: " + std::to_string(layer));
    return;
  }
  _layer = layer;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  RAGDUEL_ASSERT(!IsDestroyed(), "AddComponent on a destroyed GameObject");
  Component& added = *component;
  // The owner must be set before RefreshActivation, which returns at once without one.
  added._gameObject = this;
  added.SetName(Name());
  _components.push_back(std::move(component));
  // Must precede the hooks: Awake may call GetComponent for the new type and would otherwise get a
  // remembered "none".
  ForgetLookups();
  added.RefreshActivation();
}

void GameObject::RefreshHierarchy() {
  // Snapshots: hooks may add components or re-parent children while we walk.
  auto components = _components;
  // The copied shared pointers keep a component alive through the loop even if a hook removes it.
  for (auto& component : components) component->RefreshActivation();
  auto children = _transform->Children();
  for (Transform* child : children) {
    // A hook may have moved or destroyed the child meanwhile.
    if (child->Parent() != _transform) continue;
    child->GetGameObject().RefreshHierarchy();
  }
}

void GameObject::RemoveComponent(Component& component) {
  for (auto it = _components.begin(); it != _components.end(); ++it) {
    if (it->get() == &component) {
      _components.erase(it);
      ForgetLookups();
      return;
    }
  }
}

}  // namespace ragduel::engine
