#pragma once
// Joystick: an on-screen stick of the UI toolkit. A background rect (the stick's base) with a
// handle rect (the knob) as its child, anchored at the base's centre. The owner feeds it pointer
// positions in screen pixels (PointerDown, Drag, PointerUp); it does no hit testing of its own.
//
// Per drag: the offset from the base's centre in base radii (x right, y up) is the raw input;
// the axis options zero the unused axis; HandleInput then applies the dead zone (a length at or
// below it reads as 0) and limits the length to 1; the handle sits at input × radius × handle
// range. Horizontal/Vertical/Direction read the input, snapped to -1/0/1 per axis when asked:
// with both axes, a snapped axis reads 0 within 22.5° of the other axis.
// Screen-space canvases need no camera to convert points; the camera is carried for the hooks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ragduel::engine::render {
class Camera;
}
namespace ragduel::engine::uikit {
class RectTransform;
}

namespace ragduel::engine::joystick {

enum class AxisOptions { Both, Horizontal, Vertical };

struct JoystickDef {
  float handleRange = 1.0f;  // handle travel, in base radii
  float deadZone = 0.0f;     // input lengths at or below it read as 0, in base radii
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
};

class Joystick : public Component {
 public:
  explicit Joystick(JoystickDef def = {});

  // Held weakly. The handle is a child of the background anchored at its centre.
  void SetBackground(uikit::RectTransform* background);
  void SetHandle(uikit::RectTransform* handle);
  uikit::RectTransform* Background() const;
  uikit::RectTransform* Handle() const;

  // Held weakly.
  render::Camera* GetCamera() const;
  void SetCamera(render::Camera* camera);

  const JoystickDef& Def() const { return _def; }

  // Each in [-1, 1]; y is up.
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  // The input before snapping.
  Vec2 Input() const { return _input; }

  // Screen pixels (top-left origin, y down).
  virtual void PointerDown(Vec2 screenPoint);
  virtual void Drag(Vec2 screenPoint);
  virtual void PointerUp(Vec2 screenPoint);

 protected:
  // The per-drag hook. `magnitude`: length of the formatted offset in base radii; `normalised`:
  // its direction (zero for no offset); `radius`: the base's half size in canvas units.
  virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, render::Camera* camera);
  void SetInput(Vec2 input) { _input = input; }
  // The background's anchored position that centres it on `screenPoint`.
  Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;

 private:
  float Snap(float value, AxisOptions axis) const;

  JoystickDef _def;
  Ref<uikit::RectTransform> _background;
  Ref<uikit::RectTransform> _handle;
  Ref<render::Camera> _camera;
  Vec2 _input{0.0f};  // base radii, y up
};

}  // namespace ragduel::engine::joystick
