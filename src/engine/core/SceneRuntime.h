#pragma once
// SceneRuntime: the frame-side bookkeeping shared by every loaded scene: the list of live (active,
// enabled and started) components in the order they joined it, pending Start calls, and the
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
  void RunFixedUpdate() {
    Dispatch([](Component& c) { c.FixedUpdate(); });
  }
  void RunUpdate() {
    Dispatch([](Component& c) { c.Update(); });
  }
  void RunLateUpdate() {
    Dispatch([](Component& c) { c.LateUpdate(); });
  }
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
  // Calls `hook` on every component that was started and live when the dispatch began.
  template <class Hook>
  void Dispatch(Hook hook) {
    ++_dispatching;
    // Components that become live during the dispatch are appended and first called next time.
    const std::size_t count = _live.size();
    Component* const* live = _live.data();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = live[i];
      if (component) hook(*component);
      live = _live.data();  // a hook may have grown the list
    }
    --_dispatching;
    if (_dispatching == 0) Compact();
  }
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
