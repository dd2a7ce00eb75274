#include "engine/platform/ScriptedPointerSource.h"

#include "engine/core/Time.h"

namespace ragduel::engine::platform {

bool ScriptedPointerSource::IsHeldAfterQueue(int fingerId) const {
  for (auto it = _queued.rbegin(); it != _queued.rend(); ++it)
    if (it->fingerId == fingerId) return it->contact;
  return _tracker.IsDown(fingerId);
}

void ScriptedPointerSource::Deliver(double now) {
  _tracker.BeginFrame(now);
  // Taken first: a handler may queue more, which then waits for the next frame.
  std::vector<Queued> queued;
  queued.swap(_queued);
  for (const Queued& q : queued) _tracker.Add(q.fingerId, q.position, q.contact, q.pressure);
  _tracker.EndFrame();
}

void ScriptedPointerSource::PreFrame() { Deliver(Time::Now()); }

}  // namespace ragduel::engine::platform
