/*
 * Lets a drag turn a target about its vertical axis and brings it back to its starting rotation
 * once it has been left alone. Awake() records that rotation, the pointer handlers set the drag
 * state, and Update() runs the wait and then the return. Each handler also passes its call on to
 * Interactable.
 */
#include "ui/widgets/Rotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "input/Touch.h"

namespace ragduel::ui {

namespace {

// Turns `from` toward `to` by at most `maxDegrees`.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding above 1 from
  // making acos return NaN.
  const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(dot));
  if (angle <= maxDegrees || angle <= 1e-4f) return to;
  // With 90 degrees left and a step of 5, this goes 5/90 of the way.
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

Rotator::Rotator(engine::Transform& target, RotatorSettings settings) : _transform(target), _settings(settings) {}

void Rotator::Awake() {
  Interactable::Awake();
  if (const engine::Transform* target = _transform.Get()) {
    _defaultRotation = target->LocalRotation();
    _defaultAngle = glm::degrees(glm::eulerAngles(_defaultRotation));
  }
}

void Rotator::PointerDown(const input::InputData& inputData) {
  _isRotate = true;
  // A new press cancels a return in progress, and the wait starts again from zero.
  _isReset = false;
  _currentTime = 0.0f;
  _currentTouch = inputData.GetTouch();
  Interactable::PointerDown(inputData);
}

void Rotator::PointerDrag(const input::InputData& inputData) {
  engine::Transform* target = _transform.Get();
  if (_isRotate && target && inputData.GetTouch()) {
    const float turn = -inputData.GetTouch()->AbsoluteDelta().x * _settings.angleSpeed;
    // Built on the starting angles, not the current ones, so drag events don't add up: a delta of
    // 10 at speed 0.5 is 5 degrees below the starting yaw.
    const engine::Vec3 angles = _defaultAngle + engine::Vec3(0.0f, turn, 0.0f);
    target->SetLocalRotation(engine::Quat(glm::radians(angles)));
  }
  Interactable::PointerDrag(inputData);
}

// The finger that started the drag was lifted (the input manager sends the up to the object the
// finger went down on, wherever it is now).
void Rotator::PointerUp(const input::InputData& inputData) {
  // Lifting another finger does not end the drag.
  if (inputData.GetTouch() == _currentTouch) _isRotate = false;
  Interactable::PointerUp(inputData);
}

void Rotator::Update() {
  Interactable::Update();
  engine::Transform* target = _transform.Get();
  if (!target) return;
  if (!_isRotate && !_isReset) {
    _currentTime += engine::Time::DeltaTime();
    if (_currentTime > _settings.resetTime) _isReset = true;
  }
  if (_isReset) {
    target->SetLocalRotation(RotateTowards(target->LocalRotation(), _defaultRotation, _settings.angleResetSpeed));
    // Close enough counts as arrived: the exact rotation is set, so no rounding error remains, and
    // the wait begins anew.
    if (std::abs(glm::dot(target->LocalRotation(), _defaultRotation)) > 1.0f - 1e-7f) {
      target->SetLocalRotation(_defaultRotation);
      _isReset = false;
      _currentTime = 0.0f;
    }
  }
}

}  // namespace ragduel::ui
