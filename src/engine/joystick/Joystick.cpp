/*
 * Turns pointer positions in pixels into a stick input and moves the handle to match. Drag does
 * the main work: it stores the raw offset, lets the virtual HandleInput adjust it, then places the
 * handle from the result. Snapping is applied only when an axis is read, so the stored input and
 * the handle stay analogue.
 */
#include "engine/joystick/Joystick.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::joystick {

namespace {

float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

}  // namespace

Joystick::Joystick(JoystickDef def) : _def(def) {}

void Joystick::SetBackground(uikit::RectTransform* background) { _background = background; }
void Joystick::SetHandle(uikit::RectTransform* handle) { _handle = handle; }
uikit::RectTransform* Joystick::Background() const { return _background.Get(); }
uikit::RectTransform* Joystick::Handle() const { return _handle.Get(); }
render::Camera* Joystick::GetCamera() const { return _camera.Get(); }
void Joystick::SetCamera(render::Camera* camera) { _camera = camera; }

float Joystick::Horizontal() const { return _def.snapX ? Snap(_input.x, AxisOptions::Horizontal) : _input.x; }
float Joystick::Vertical() const { return _def.snapY ? Snap(_input.y, AxisOptions::Vertical) : _input.y; }

void Joystick::PointerDown(Vec2 screenPoint) { Drag(screenPoint); }

void Joystick::Drag(Vec2 screenPoint) {
  uikit::RectTransform* background = Background();
  if (!background) return;
  const render::Rect pixels = background->ScreenRect();
  const Vec2 radiusPixels = pixels.Size() * 0.5f;
  const Vec2 radius = background->CanvasRect().Size() * 0.5f;
  // Written as a negated comparison so that NaN is refused too. The previous input and handle
  // position stay as they were.
  if (!(radiusPixels.x > 0.0f) || !(radiusPixels.y > 0.0f)) return;  // a base of no size has no input

  // Up the screen is up: the centre's y minus the point's, which keeps a level drag's y at +0.
  Vec2 input{(screenPoint.x - pixels.Center().x) / radiusPixels.x,
             (pixels.Center().y - screenPoint.y) / radiusPixels.y};
  // Done before the length is taken, so movement along the unused axis counts neither towards the
  // dead zone nor towards the limit of 1.
  if (_def.axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
  if (_def.axisOptions == AxisOptions::Vertical) input.x = 0.0f;
  // Stored before the hook, which overwrites it only inside the dead zone or beyond length 1. An
  // offset of (1.2, 1.6) has length 2 and ends as (0.6, 0.8).
  _input = input;
  const float magnitude = glm::length(input);
  HandleInput(magnitude, magnitude > 0.0f ? input / magnitude : Vec2(0.0f), radius, GetCamera());
  if (uikit::RectTransform* handle = Handle())
    handle->SetAnchoredPosition(Vec2(_input.x * radius.x, -_input.y * radius.y) * _def.handleRange);
}

void Joystick::PointerUp(Vec2 /*screenPoint*/) {
  _input = Vec2(0.0f);
  if (uikit::RectTransform* handle = Handle()) handle->SetAnchoredPosition(Vec2(0.0f));
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/, render::Camera* /*camera*/) {
  // Lengths past the dead zone are not rescaled: with a dead zone of 0.2, a length of 0.3 stays
  // 0.3.
  if (magnitude > _def.deadZone) {
    if (magnitude > 1.0f) _input = normalised;
  } else {
    _input = Vec2(0.0f);
  }
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
  uikit::RectTransform* background = Background();
  if (!background) return Vec2(0.0f);
  uikit::Canvas* canvas = background->RootCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  render::Rect parent;
  if (uikit::RectTransform* parentRect = background->ParentRect())
    parent = parentRect->CanvasRect();
  else if (canvas)
    parent = canvas->UnitsRect();
  // The anchors mark out a box in the parent, and an anchored position is measured from the
  // pivot's fraction of that box. With an 800 × 600 parent at the origin, anchors and pivot at 0.5
  // and scale 1, the point (500, 300) gives (100, 0).
  const Vec2 boxMin = parent.Min() + parent.Size() * background->AnchorMin();
  const Vec2 boxMax = parent.Min() + parent.Size() * background->AnchorMax();
  // Centred on the point whatever the pivot: the rect's centre lies (0.5 - pivot) × size from its pivot.
  const Vec2 size = background->CanvasRect().Size();
  const Vec2 pivotPoint = screenPoint / scale - size * (Vec2(0.5f) - background->Pivot());
  return pivotPoint - (boxMin + (boxMax - boxMin) * background->Pivot());
}

float Joystick::Snap(float value, AxisOptions axis) const {
  // Also keeps the division below valid: a non-zero component means the input has a length.
  if (value == 0.0f) return 0.0f;
  if (_def.axisOptions != AxisOptions::Both) return Sign(value);
  // Degrees between the input and straight up.
  const float angle = glm::degrees(std::acos(glm::clamp(_input.y / glm::length(_input), -1.0f, 1.0f)));
  // For input (0.3, 0.9) the angle is about 18°, so horizontal reads 0 and vertical reads 1; at
  // 45° both axes keep their sign.
  if (axis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : Sign(value);
  return (angle > 67.5f && angle < 112.5f) ? 0.0f : Sign(value);
}

}  // namespace ragduel::engine::joystick
