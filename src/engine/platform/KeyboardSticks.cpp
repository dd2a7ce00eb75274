/*
 * Turns key events into a held-key table and, once per frame, slides the left stick toward the
 * direction that table asks for. Steps are counted straight from the events, so BeginFrame must
 * clear them before the frame's events arrive.
 */
#include "engine/platform/KeyboardSticks.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace ragduel::engine::platform {

// W and D give (1, 1), normalized to (0.707, 0.707), or (0.354, 0.354) with Shift. The zero case
// returns early because normalizing a zero vector divides by zero.
Vec2 KeyDirection(bool up, bool left, bool down, bool right, bool shift) {
  const Vec2 direction{static_cast<float>(right) - static_cast<float>(left),
                       static_cast<float>(up) - static_cast<float>(down)};
  if (direction == Vec2(0.0f)) return direction;
  return glm::normalize(direction) * (shift ? KeyboardSticks::ShiftedLength : 1.0f);
}

void KeyboardSticks::BeginFrame() {
  for (DeviceStick& stick : _sticks) stick.steps = 0;
}

bool KeyboardSticks::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const bool down = event.type == SDL_KEYDOWN;
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_W: _held[Up] = down; return true;
    case SDL_SCANCODE_A: _held[Left] = down; return true;
    case SDL_SCANCODE_S: _held[Down] = down; return true;
    case SDL_SCANCODE_D: _held[Right] = down; return true;
    case SDL_SCANCODE_LSHIFT: _held[LeftShift] = down; return true;
    case SDL_SCANCODE_RSHIFT: _held[RightShift] = down; return true;
    case SDL_SCANCODE_Q:
    case SDL_SCANCODE_E:
      // A held key repeats: only its first press steps.
      if (down && event.key.repeat == 0) ++_sticks[event.key.keysym.scancode == SDL_SCANCODE_Q ? 0 : 1].steps;
      return true;
    default:
      return false;
  }
}

void KeyboardSticks::EndFrame(float seconds) {
  Vec2& deflection = _sticks[0].deflection;
  const Vec2 target = KeyDirection(_held[Up], _held[Left], _held[Down], _held[Right], _held[LeftShift] || _held[RightShift]);
  if (target == Vec2(0.0f)) {
    deflection = target;
    return;
  }
  // At 1/60 s the travel is 0.133, so a press from rest reaches full length on the eighth frame.
  // Landing on the target when it is within reach prevents overshoot and also avoids dividing by a
  // zero distance.
  const Vec2 remaining = target - deflection;
  const float distance = glm::length(remaining);
  const float travel = TravelPerSecond * std::max(seconds, 0.0f);
  deflection = distance <= travel ? target : deflection + remaining * (travel / distance);
}

void KeyboardSticks::ReleaseAll() {
  _held = {};
  _sticks[0].deflection = Vec2(0.0f);
}

}  // namespace ragduel::engine::platform
