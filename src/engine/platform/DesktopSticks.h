#pragma once
// DesktopSticks: the desktop's device sticks as one IStickSource — the game controller's two
// sticks and the keyboard's left one. Per side the device pushed further wins; steps add up.
// Part of the host's input step: BeginFrame, every event, then EndFrame raises OnSticks.
#include "engine/platform/GamepadSticks.h"
#include "engine/platform/IStickSource.h"
#include "engine/platform/KeyboardSticks.h"

namespace ragduel::engine::platform {

class DesktopSticks : public IStickSource {
 public:
  void BeginFrame();
  // Returns true for an event a device used.
  bool HandleEvent(const SDL_Event& event);
  // Reads the devices, then raises OnSticks; `seconds` is the frame's real duration.
  void EndFrame(float seconds);
  // The window lost focus: held keys are forgotten (a controller keeps reporting).
  void ReleaseKeys() { _keyboard.ReleaseAll(); }

  const DeviceStick& Stick(int side) const override { return _sticks.at(static_cast<std::size_t>(side)); }
  GamepadSticks& Gamepad() { return _gamepad; }

 private:
  GamepadSticks _gamepad;
  KeyboardSticks _keyboard;
  std::array<DeviceStick, StickSides> _sticks{};
};

}  // namespace ragduel::engine::platform
