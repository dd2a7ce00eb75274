#pragma once
// GamepadSticks: the sticks of one game controller through SDL's game controller API, hot-plugged.
// The first controller connected is used; when it goes, the next one still connected takes over.
//   left / right analogue stick  → side 0 / 1 deflection (y up; a corner is limited to length 1)
//   left stick click, left shoulder (LB)   → a step on side 0
//   right stick click, right shoulder (RB) → a step on side 1
// A deflection up to RestDeflection reads as exactly (0, 0): a stick at rest is never quite
// centred. It is below every on-screen stick's dead zone, which then decides as for a finger.
// Needs SDL's game controller subsystem started (SDL_INIT_GAMECONTROLLER); feed it the events.
#include <array>
#include <cstdint>

#include "engine/platform/IStickSource.h"

union SDL_Event;
struct _SDL_GameController;

namespace ragduel::engine::platform {

class GamepadSticks {
 public:
  static constexpr float RestDeflection = 0.08f;  // of the full travel

  GamepadSticks() = default;
  ~GamepadSticks();
  GamepadSticks(const GamepadSticks&) = delete;
  GamepadSticks& operator=(const GamepadSticks&) = delete;

  // Starts a frame: the steps of the last one are cleared.
  void BeginFrame();
  // Returns true for a controller event (added, removed, button), used or not.
  bool HandleEvent(const SDL_Event& event);
  // Reads the sticks of the controller in use.
  void EndFrame();

  const DeviceStick& Stick(int side) const { return _sticks.at(static_cast<std::size_t>(side)); }
  bool Connected() const { return _controller != nullptr; }
  // Lets go of the controller in use (before SDL's subsystem stops); its sticks read at rest.
  void Close();

 private:
  void Open(int deviceIndex);
  void CloseIfGone(std::int32_t instanceId);

  _SDL_GameController* _controller = nullptr;  // owned; closed by the destructor
  std::int32_t _instance = -1;                 // the controller's joystick instance id
  std::array<DeviceStick, StickSides> _sticks{};
};

// Deflection of a stick from SDL's raw axis values (-32768..32767, y down): y up, limited to
// length 1, and (0, 0) within RestDeflection.
Vec2 GamepadDeflection(int rawX, int rawY);

}  // namespace ragduel::engine::platform
