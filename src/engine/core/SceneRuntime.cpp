#include "engine/core/SceneRuntime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace ragduel::engine {

void SceneRuntime::AddLive(Component& component) {
  component._liveIndex = static_cast<std::int32_t>(_live.size());
  _live.push_back(&component);
}

void SceneRuntime::RemoveLive(Component& component) {
  if (component._liveIndex < 0) return;
  // Leave a hole; the list is compacted after the next dispatch (or here, when holes pile up
  // outside dispatches), so tearing down a large scene stays linear.
  _live[static_cast<std::size_t>(component._liveIndex)] = nullptr;
  component._liveIndex = -1;
  ++_holes;
  if (_dispatching == 0 && _holes > 64 && _holes * 2 > _live.size()) Compact();
}

void SceneRuntime::Compact() {
  if (_holes == 0) return;
  std::size_t write = 0;
  for (std::size_t read = 0; read < _live.size(); ++read) {
    if (!_live[read]) continue;
    _live[write] = _live[read];
    _live[write]->_liveIndex = static_cast<std::int32_t>(write);
    ++write;
  }
  _live.resize(write);
  _holes = 0;
}

void SceneRuntime::RequestStart(Component& component) {
  _pendingStart.push_back(std::static_pointer_cast<Component>(component.KeepAlive()));
}

void SceneRuntime::RunPendingStarts() {
  ++_dispatching;
  // Starts may enable more components; they join this pass.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    auto component = _pendingStart[i].lock();
    if (component) component->RunStart();
  }
  --_dispatching;
  // Keep those that are not live yet (disabled before their Start): they start when enabled.
  std::erase_if(_pendingStart, [](const std::weak_ptr<Component>& weak) {
    auto component = weak.lock();
    return !component || component->IsDestroyed() || component->_started;
  });
  if (_dispatching == 0) Compact();
}

void SceneRuntime::QueueDestroy(Object& object) {
  object.MarkDestroyPending();
  GameObject::NoteStructureChange();
  _destroyQueue.push_back(object.KeepAlive());
}

void SceneRuntime::FlushDestroyed() {
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& weak : queue)
      if (auto object = weak.lock()) DestroyNow(*object);
  }
}

void SceneRuntime::DestroyNow(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyGameObjectNow(*gameObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  }
}

void SceneRuntime::DestroyComponentNow(Component& component) {
  auto keep = component.KeepAlive();
  component._dying = true;
  component.RefreshActivation();  // OnDisable when it was live
  if (component._awoken) component.OnDestroy();
  component.MarkDestroyed();
  component.GetGameObject().ForgetLookups();
  component.GetGameObject().RemoveComponent(component);
}

void SceneRuntime::DestroyGameObjectNow(GameObject& root) {
  auto keep = root.KeepAlive();
  std::vector<std::shared_ptr<GameObject>> subtree{std::static_pointer_cast<GameObject>(root.KeepAlive())};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->GetTransform().Children())
      subtree.push_back(std::static_pointer_cast<GameObject>(child->GetGameObject().KeepAlive()));

  for (auto& object : subtree) object->MarkDestroyPending();
  // First every OnDisable (parents first), then every OnDestroy.
  for (auto& object : subtree) {
    auto components = object->Components();
    for (auto& component : components) {
      component->_dying = true;
      component->RefreshActivation();
    }
  }
  for (auto& object : subtree) {
    auto components = object->Components();
    for (auto& component : components)
      if (component->_awoken && !component->IsDestroyed()) component->OnDestroy();
  }
  root.GetTransform().DetachFromParent();
  for (auto& object : subtree) {
    for (auto& component : object->Components()) {
      // A component added by a teardown hook never got its OnDisable pass.
      if (component->_live) {
        component->_live = false;
        RemoveLive(*component);
      }
      component->MarkDestroyed();
    }
    object->ForgetLookups();
    object->MarkDestroyed();
    object->GetScene().Remove(*object);
  }
}

}  // namespace ragduel::engine
