#pragma once
// DynamicJoystick: a stick whose base is hidden until a finger comes down, then jumps there and
// shows; once a drag goes beyond the move threshold (in base radii) the base follows the finger,
// keeping it exactly at the threshold. Lifting the finger hides the base and centres the input.
#include "engine/joystick/Joystick.h"

namespace ragduel::engine::joystick {

class DynamicJoystick : public Joystick {
 public:
  // Negative thresholds count as 0.
  explicit DynamicJoystick(JoystickDef def = {}, float moveThreshold = 1.0f);

  float MoveThreshold() const { return _moveThreshold; }
  void SetMoveThreshold(float threshold);

  void PointerDown(Vec2 screenPoint) override;
  void PointerUp(Vec2 screenPoint) override;

 protected:
  void Start() override;
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, render::Camera* camera) override;

 private:
  float _moveThreshold;  // base radii
};

}  // namespace ragduel::engine::joystick
