/*
 * Merges two input devices into one stick per side, storing both merged sides before subscribers
 * are told.
 */
#include "engine/platform/DesktopSticks.h"

namespace ragduel::engine::platform {

void DesktopSticks::BeginFrame() {
  _gamepad.BeginFrame();
  _keyboard.BeginFrame();
}

bool DesktopSticks::HandleEvent(const SDL_Event& event) {
  const bool gamepad = _gamepad.HandleEvent(event);
  // Both devices see every event, since the OR comes only after both calls.
  const bool keyboard = _keyboard.HandleEvent(event);
  return gamepad || keyboard;
}

void DesktopSticks::EndFrame(float seconds) {
  _gamepad.EndFrame();
  _keyboard.EndFrame(seconds);
  for (int side = 0; side < StickSides; ++side) {
    const DeviceStick& pad = _gamepad.Stick(side);
    const DeviceStick& keys = _keyboard.Stick(side);
    DeviceStick& stick = _sticks[static_cast<std::size_t>(side)];
    // Picking one device, not summing, keeps the length at most 1; a tie goes to the gamepad.
    stick.deflection = glm::length(keys.deflection) > glm::length(pad.deflection) ? keys.deflection : pad.deflection;
    stick.steps = pad.steps + keys.steps;
  }
  OnSticks.Invoke();
}

}  // namespace ragduel::engine::platform
