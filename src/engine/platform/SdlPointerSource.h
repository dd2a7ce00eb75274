#pragma once
// SdlPointerSource: SDL's mouse and touch events as pointer samples.
//   Mouse: finger 0. Contact is the left button; moving without it gives hover samples (Moved,
//   no contact). Other buttons are not contact (the right button drives the free-look camera).
//   Touch: each new finger takes the lowest free id 0..9 until it lifts; an eleventh is ignored.
//   SDL also reports touches as synthetic mouse events (which == SDL_TOUCH_MOUSEID): those are
//   ignored, so a touch is never counted twice; so are touches SDL makes from the mouse
//   (touchId == SDL_MOUSE_TOUCHID). While touch finger 0 is down the real mouse is ignored too.
// Positions become drawable pixels: mouse points × the window's pixel scale, touch coordinates
// (0..1 over the window) × the drawable size.
#include <array>
#include <cstdint>

#include "engine/platform/IPointerSource.h"
#include "engine/platform/PointerTracker.h"

union SDL_Event;

namespace ragduel::engine::platform {

class SdlPointerSource : public IPointerSource {
 public:
  SdlPointerSource() = default;

  // The window's size in points and its drawable size in pixels (set on every resize).
  void SetSurface(Vec2 windowPoints, Vec2 drawablePixels);

  void BeginFrame(double now) { _tracker.BeginFrame(now); }
  // Returns true when the event was a pointer event (used or deliberately ignored).
  bool HandleEvent(const SDL_Event& event);
  void EndFrame() { _tracker.EndFrame(); }
  // Lifts every finger still down (the window lost focus: its button-up may never come).
  void CancelAll();

  const std::vector<PointerSample>& FrameSamples() const override { return _tracker.Samples(); }
  // Held also while a device stick stands in for a finger (a gamepad's stick, the keys); set once
  // per frame by the host.
  void SetHeldByDevices(bool held) { _heldByDevices = held; }
  bool IsHeld() const override { return _heldByDevices || IPointerSource::IsHeld(); }

 private:
  struct TouchSlot {
    bool used = false;
    std::int64_t device = 0;
    std::int64_t finger = 0;
  };
  int SlotOf(std::int64_t device, std::int64_t finger) const;
  int TakeSlot(std::int64_t device, std::int64_t finger);

  PointerTracker _tracker{*this};
  std::array<TouchSlot, MaxFingers> _slots{};
  Vec2 _pointScale{1.0f};            // pixels per window point
  Vec2 _drawable{1920.0f, 1080.0f};  // pixels
  bool _mouseDown = false;
  bool _heldByDevices = false;
};

}  // namespace ragduel::engine::platform
