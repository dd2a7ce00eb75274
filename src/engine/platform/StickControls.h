#pragma once
// What plays each of the fighter's two sticks on a desktop, written for players (the settings'
// controls picture). It names the keys KeyboardSticks reads and the buttons GamepadSticks reads:
// a change of those bindings changes this table with them.
#include <array>

#include "engine/platform/IStickSource.h"

namespace ragduel::engine::platform {

// One thing a player does: the keys or buttons ("LB or L3": either) and what they do.
struct ControlLine {
  const char* keys;
  const char* does;
};

struct StickControl {
  const char* name;           // "Left arm"
  const char* directionKeys;  // up, left, down, right ("WASD"); "" when no keys push the stick
  std::array<ControlLine, 4> lines;
};

inline constexpr std::array<StickControl, StickSides> StickControls{{
    {"Left arm", "WASD",
     {{{"Shift", "half way"}, {"Q", "step back"}, {"Left stick", "gamepad"}, {"LB or L3", "step back"}}}},
    {"Right arm", "",
     {{{"Mouse", "drag it"}, {"E", "step in"}, {"Right stick", "gamepad"}, {"RB or R3", "step in"}}}},
}};

// Touch, and a mouse on either stick.
inline constexpr const char* PointerNote = "Touch: drag a stick, double-tap it to step";

}  // namespace ragduel::engine::platform
