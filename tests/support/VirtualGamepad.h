#pragma once
// VirtualGamepad: a game controller without a device, through SDL's virtual joystick API. It
// starts SDL's game controller subsystem for its lifetime, attaches on Plug() and detaches on
// Unplug(); Frame() runs one input step of a DesktopSticks over SDL's event queue, as the
// desktop host does (only the controller's events are there: no window is needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/DesktopSticks.h"

namespace ragduel::testing {

class VirtualGamepad {
 public:
  VirtualGamepad() { _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
  ~VirtualGamepad() {
    Unplug();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool Started() const { return _started; }

  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    _index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(_index, 0) << SDL_GetError();
    _joystick = SDL_JoystickOpen(_index);
    ASSERT_NE(_joystick, nullptr) << SDL_GetError();
  }
  void Unplug() {
    if (!_joystick) return;
    SDL_JoystickClose(_joystick);
    SDL_JoystickDetachVirtual(_index);
    _joystick = nullptr;
  }

  // Raw SDL values: axes -32768..32767 (y down), buttons 0 or 1.
  void Axis(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(value));
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
  }
  // A click: down and up within one frame.
  void Click(SDL_GameControllerButton button) {
    Button(button, true);
    SDL_JoystickUpdate();
    Button(button, false);
  }

  // One input step of `sticks`: every queued event, then the frame's read (and OnSticks).
  static void Frame(engine::platform::DesktopSticks& sticks, float seconds = 1.0f / 60.0f) {
    sticks.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) sticks.HandleEvent(event);
    sticks.EndFrame(seconds);
  }

 private:
  bool _started = false;
  int _index = -1;
  SDL_Joystick* _joystick = nullptr;  // owned while plugged
};

}  // namespace ragduel::testing
