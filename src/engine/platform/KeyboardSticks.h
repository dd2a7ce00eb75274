#pragma once
// KeyboardSticks: the keyboard as the left thumb, beside the mouse on the other stick.
//   W / A / S / D   → side 0 toward up / left / down / right: eight directions at full length
//   Shift held      → half length
//   Q / E           → a step on side 0 / side 1 (back, in)
// Keys are read by position (scancodes), so other layouts keep the same hand shape. The stick
// moves toward what the keys ask at TravelPerSecond (a press is a quick slide, not a jump) and
// lets go at once when no direction is asked (a lifted thumb); opposite keys cancel each other.
#include <array>

#include "engine/platform/IStickSource.h"

union SDL_Event;

namespace ragduel::engine::platform {

class KeyboardSticks {
 public:
  static constexpr float TravelPerSecond = 8.0f;  // stick lengths per second: full travel in 1/8 s
  static constexpr float ShiftedLength = 0.5f;

  void BeginFrame();
  // Returns true for a key event it uses.
  bool HandleEvent(const SDL_Event& event);
  // Moves the stick `seconds` (real time) toward the held keys' direction.
  void EndFrame(float seconds);
  // Forgets every held key (the window lost focus: their releases may never come).
  void ReleaseAll();

  const DeviceStick& Stick(int side) const { return _sticks.at(static_cast<std::size_t>(side)); }

 private:
  enum Key { Up, Left, Down, Right, LeftShift, RightShift, KeyCount };
  std::array<bool, KeyCount> _held{};
  std::array<DeviceStick, StickSides> _sticks{};
};

// The direction held keys ask for: x = right - left, y = up - down, scaled to length 1 (so a
// diagonal is as long as a straight line), half that with Shift; (0, 0) when they cancel.
Vec2 KeyDirection(bool up, bool left, bool down, bool right, bool shift);

}  // namespace ragduel::engine::platform
