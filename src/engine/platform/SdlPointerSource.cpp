#include "engine/platform/SdlPointerSource.h"

#include <SDL2/SDL.h>

namespace ragduel::engine::platform {

void SdlPointerSource::SetSurface(Vec2 windowPoints, Vec2 drawablePixels) {
  _drawable = glm::max(drawablePixels, Vec2(1.0f));
  _pointScale = windowPoints.x > 0.0f && windowPoints.y > 0.0f ? _drawable / windowPoints : Vec2(1.0f);
}

int SdlPointerSource::SlotOf(std::int64_t device, std::int64_t finger) const {
  for (int i = 0; i < MaxFingers; ++i) {
    const TouchSlot& slot = _slots[static_cast<std::size_t>(i)];
    if (slot.used && slot.device == device && slot.finger == finger) return i;
  }
  return -1;
}

int SdlPointerSource::TakeSlot(std::int64_t device, std::int64_t finger) {
  if (const int existing = SlotOf(device, finger); existing >= 0) return existing;
  for (int i = 0; i < MaxFingers; ++i) {
    TouchSlot& slot = _slots[static_cast<std::size_t>(i)];
    // Slot 0 is shared with the mouse: a touch waits for the mouse button to come up.
    if (slot.used || (i == 0 && _mouseDown)) continue;
    slot = {true, device, finger};
    return i;
  }
  return -1;
}

bool SdlPointerSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool synthetic = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                           : event.button.which == SDL_TOUCH_MOUSEID;
      if (synthetic || _slots[0].used) return true;
      if (event.type == SDL_MOUSEMOTION) {
        _tracker.Add(0, Vec2(event.motion.x, event.motion.y) * _pointScale, _mouseDown);
        return true;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == _mouseDown) return true;  // a repeated press or a release we never saw pressed
      _mouseDown = down;
      _tracker.Add(0, Vec2(event.button.x, event.button.y) * _pointScale, down);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      // SDL can also report the mouse as a touch (SDL_HINT_MOUSE_TOUCH_EVENTS): the mouse is
      // finger 0 already.
      if (touch.touchId == SDL_MOUSE_TOUCHID) return true;
      const int id = event.type == SDL_FINGERDOWN ? TakeSlot(touch.touchId, touch.fingerId)
                                                  : SlotOf(touch.touchId, touch.fingerId);
      if (id < 0) return true;  // an eleventh finger, or one that went down before we looked
      const bool contact = event.type != SDL_FINGERUP;
      if (!contact) _slots[static_cast<std::size_t>(id)].used = false;
      _tracker.Add(id, Vec2(touch.x, touch.y) * _drawable, contact, touch.pressure);
      return true;
    }
    default:
      return false;
  }
}

void SdlPointerSource::CancelAll() {
  _tracker.CancelAll();
  _slots = {};
  _mouseDown = false;
}

}  // namespace ragduel::engine::platform
