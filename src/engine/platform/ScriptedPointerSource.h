#pragma once
// ScriptedPointerSource: a pointer source driven by code, for tests and bots. Queue what fingers
// do; each frame's input step delivers everything queued so far, in order, exactly as the desktop
// source would (phases, deltas, Stationary samples for held fingers).
#include "engine/core/Application.h"
#include "engine/platform/IPointerSource.h"
#include "engine/platform/PointerTracker.h"

namespace ragduel::engine::platform {

class ScriptedPointerSource : public IPointerSource, public IFrameSystem {
 public:
  void Down(int fingerId, Vec2 position, std::optional<float> pressure = std::nullopt) {
    _queued.push_back({fingerId, position, true, pressure});
  }
  void Move(int fingerId, Vec2 position) { _queued.push_back({fingerId, position, IsHeldAfterQueue(fingerId), {}}); }
  void Up(int fingerId, Vec2 position) { _queued.push_back({fingerId, position, false, {}}); }

  // Delivers the queue with `now` as the samples' time (PreFrame uses Time::Now()).
  void Deliver(double now);
  void PreFrame() override;

  const std::vector<PointerSample>& FrameSamples() const override { return _tracker.Samples(); }

 private:
  struct Queued {
    int fingerId;
    Vec2 position;
    bool contact;
    std::optional<float> pressure;
  };
  bool IsHeldAfterQueue(int fingerId) const;

  PointerTracker _tracker{*this};
  std::vector<Queued> _queued;
};

}  // namespace ragduel::engine::platform
