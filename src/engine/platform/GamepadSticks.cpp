/*
 * Keeps at most one controller open and turns it into two sticks. Button presses are counted from
 * events as they arrive, while the analogue positions are polled once in EndFrame. The open handle
 * and its instance id change together, and the id filters out events from other controllers.
 */
#include "engine/platform/GamepadSticks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace ragduel::engine::platform {

// Full right and up, raw (32767, -32767), becomes (1, 1) with length 1.414 and is scaled back to
// (0.707, 0.707). Raw (2000, 0) has length 0.061, within the rest radius, and gives (0, 0).
// Negating rawY as an int keeps -32768 from overflowing.
Vec2 GamepadDeflection(int rawX, int rawY) {
  // 32767 is full travel both ways (-32768 is clamped); up the stick is up.
  const Vec2 deflection{std::clamp(static_cast<float>(rawX) / 32767.0f, -1.0f, 1.0f),
                        std::clamp(static_cast<float>(-rawY) / 32767.0f, -1.0f, 1.0f)};
  const float length = glm::length(deflection);
  if (length <= GamepadSticks::RestDeflection) return Vec2(0.0f);
  return length > 1.0f ? deflection / length : deflection;
}

GamepadSticks::~GamepadSticks() { Close(); }

// Can be called repeatedly. Clearing the sticks matters because EndFrame leaves them alone without
// a controller, so the last deflection would otherwise stay.
void GamepadSticks::Close() {
  if (_controller) SDL_GameControllerClose(_controller);
  _controller = nullptr;
  _instance = -1;
  _sticks = {};
}

void GamepadSticks::BeginFrame() {
  for (DeviceStick& stick : _sticks) stick.steps = 0;
}

void GamepadSticks::Open(int deviceIndex) {
  if (_controller) return;  // one at a time: the first one connected
  _controller = SDL_GameControllerOpen(deviceIndex);
  if (!_controller) {
    Log::Warning("input", std::string("A game controller could not be opened: ") + SDL_GetError());
    return;
  }
  _instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
  const char* name = SDL_GameControllerName(_controller);
  Log::Info("input", std::string("Game controller connected: ") + (name ? name : "(no name)"));
}

void GamepadSticks::CloseIfGone(std::int32_t instanceId) {
  if (!_controller || instanceId != _instance) return;
  // Close has to come before the search, as Open does nothing while a controller is held. The loop
  // goes on past devices that fail to open.
  Close();
  Log::Info("input", "Game controller disconnected");
  // Another one still plugged in takes over.
  for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
    if (SDL_IsGameController(i)) Open(i);
}

bool GamepadSticks::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in the added event but an instance id in the removed one, hence
      // the different parameters.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseIfGone(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      if (!_controller || event.cbutton.which != _instance) return true;
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (button == SDL_CONTROLLER_BUTTON_LEFTSTICK || button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ++_sticks[0].steps;
      if (button == SDL_CONTROLLER_BUTTON_RIGHTSTICK || button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ++_sticks[1].steps;
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED:
      // Axis motion is claimed but not read here; EndFrame polls the current values.
      return true;
    default:
      return false;
  }
}

void GamepadSticks::EndFrame() {
  if (!_controller) return;
  auto axis = [this](SDL_GameControllerAxis which) { return SDL_GameControllerGetAxis(_controller, which); };
  _sticks[0].deflection = GamepadDeflection(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
  _sticks[1].deflection = GamepadDeflection(axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY));
}

}  // namespace ragduel::engine::platform
