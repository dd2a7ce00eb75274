#include "input/Joystick.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/render/Screen.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::input {

Joystick::Joystick(JoystickSettings settings)
    : Interactable(settings.interactable), _stickSettings(std::move(settings)) {
  RAGDUEL_ASSERT(_stickSettings.radius > 0.0f, "a joystick's radius must be above 0");
}

void Joystick::SetStickTransform(engine::uikit::RectTransform* stick) { _stickTransform = stick; }
engine::uikit::RectTransform* Joystick::StickTransform() const { return _stickTransform.Get(); }

float Joystick::ScaleFactor() const {
  // Read at each use, so a resized window keeps the stick's travel in reference pixels.
  const engine::Vec2 screen = engine::render::Screen::Size();
  const engine::Vec2 reference = _stickSettings.referenceResolution;
  return std::min(reference.x / screen.x, reference.y / screen.y);
}

void Joystick::PointerDrag(const InputData& inputData) {
  if (Accepts() && IsDrag()) {
    _cachedDirection = _direction;
    const float radius = _stickSettings.radius;
    const Touch* touch = inputData.GetTouch();
    // Screen travel is y down, the output y up; 0 - y keeps a level drag's y at +0.
    const engine::Vec2 absolute = touch ? touch->AbsoluteDelta() : engine::Vec2(0.0f);
    const engine::Vec2 travel{absolute.x, 0.0f - absolute.y};
    engine::Vec2 raw = glm::clamp(travel * ScaleFactor(), engine::Vec2(-radius), engine::Vec2(radius)) / radius;
    if (glm::length(raw) > 1.0f) raw = glm::normalize(raw);
    _direction = raw * _stickSettings.smoothingCurve.Evaluate(glm::length(raw));
    if (auto* stick = StickTransform()) stick->SetAnchoredPosition(engine::Vec2(_direction.x, -_direction.y) * radius);
  }
  Interactable::PointerDrag(inputData);
}

void Joystick::PointerUp(const InputData& inputData) {
  if (auto* stick = StickTransform()) stick->SetAnchoredPosition(engine::Vec2(0.0f));
  _cachedDirection = _direction;
  _direction = engine::Vec2(0.0f);
  Interactable::PointerUp(inputData);
}

void Joystick::FixedUpdate() {
  // The cache moves only on a drag or a release: until then every step repeats the change.
  if (!(glm::length(_direction - _cachedDirection) > 0.0f)) return;
  OnHorizontalChanged().Invoke(_direction.x);
  OnVerticalChanged().Invoke(_direction.y);
  OnDirectionChanged().Invoke(_direction);
}

}  // namespace ragduel::input
