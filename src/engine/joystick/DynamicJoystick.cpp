/*
 * Adds a moving, hideable base to Joystick, which still computes the input and places the handle.
 * Each override adjusts the base first and then calls the inherited method.
 */
#include "engine/joystick/DynamicJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::joystick {

DynamicJoystick::DynamicJoystick(JoystickDef def, float moveThreshold)
    : Joystick(def), _moveThreshold(std::max(0.0f, moveThreshold)) {}

void DynamicJoystick::SetMoveThreshold(float threshold) { _moveThreshold = std::max(0.0f, threshold); }

void DynamicJoystick::Start() {
  if (uikit::RectTransform* background = Background()) background->GetGameObject().SetActive(false);
}

void DynamicJoystick::PointerDown(Vec2 screenPoint) {
  if (uikit::RectTransform* background = Background()) {
    background->SetAnchoredPosition(ScreenPointToAnchoredPosition(screenPoint));
    background->GetGameObject().SetActive(true);
  }
  // Comes after the move because it drags at once, measuring the offset from the base's rect.
  Joystick::PointerDown(screenPoint);
}

void DynamicJoystick::PointerUp(Vec2 screenPoint) {
  if (uikit::RectTransform* background = Background()) background->GetGameObject().SetActive(false);
  Joystick::PointerUp(screenPoint);
}

void DynamicJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, render::Camera* camera) {
  if (magnitude > _moveThreshold) {
    if (uikit::RectTransform* background = Background()) {
      // Only the excess over the threshold moves the base: magnitude 1.5, threshold 1 and radius
      // 100 shift it 50 canvas units along the drag. The y is negated below because input y points
      // up while anchored y points down.
      const Vec2 difference = normalised * (magnitude - _moveThreshold) * radius;
      background->SetAnchoredPosition(background->AnchoredPosition() + Vec2(difference.x, -difference.y));
    }
  }
  Joystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace ragduel::engine::joystick
