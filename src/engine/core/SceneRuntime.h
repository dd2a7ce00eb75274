#pragma once
// SceneRuntime: the frame-side bookkeeping shared by every loaded scene: the list of live
// (active and enabled) components in the order they became live, pending Start calls, and the
// deferred destruction queue.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace ragduel::engine {

class SceneRuntime {
 public:
  SceneRuntime() = default;
  SceneRuntime(const SceneRuntime&) = delete;
  SceneRuntime& operator=(const SceneRuntime&) = delete;

  void RunPendingStarts();
  void RunFixedUpdate() { Dispatch(&Component::FixedUpdate); }
  void RunUpdate() { Dispatch(&Component::Update); }
  void RunLateUpdate() { Dispatch(&Component::LateUpdate); }
  // Runs every destruction requested so far, including those requested by OnDestroy hooks.
  void FlushDestroyed();

  std::size_t LiveCount() const { return _live.size() - _holes; }

  // Engine-internal.
  void AddLive(Component& component);
  void RemoveLive(Component& component);
  void RequestStart(Component& component);
  void QueueDestroy(Object& object);
  void DestroyNow(Object& object);

 private:
  void Dispatch(void (Component::*hook)());
  void Compact();
  void DestroyGameObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);

  std::vector<Component*> _live;  // null where a component left during a dispatch
  std::size_t _holes = 0;
  int _dispatching = 0;
  std::vector<std::weak_ptr<Component>> _pendingStart;
  std::vector<std::weak_ptr<Object>> _destroyQueue;
};

}  // namespace ragduel::engine
