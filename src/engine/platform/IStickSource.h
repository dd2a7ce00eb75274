#pragma once
// IStickSource: the desktop's stand-ins for two thumbs on the on-screen sticks — a gamepad's two
// analogue sticks, and the keyboard for the left one — read once per frame. Side 0 is the left
// stick, side 1 the right one. OnSticks is raised once per frame in the input step, after the
// frame's pointer samples, so consumers see both in the same frame.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace ragduel::engine::platform {

struct DeviceStick {
  Vec2 deflection{0.0f};  // x right, y up, length at most 1; exactly (0, 0) while at rest
  int steps = 0;          // step presses this frame: a stick click, a shoulder button, Q or E

  bool Held() const { return deflection.x != 0.0f || deflection.y != 0.0f; }
};

inline constexpr int StickSides = 2;

class IStickSource {
 public:
  virtual ~IStickSource() = default;
  virtual const DeviceStick& Stick(int side) const = 0;
  bool AnyHeld() const { return Stick(0).Held() || Stick(1).Held(); }

  Event<> OnSticks;
};

}  // namespace ragduel::engine::platform
