#pragma once
// Rotator: turns the fighter preview on its stand by dragging across it. While a finger drags,
// the object's local yaw is its orientation at creation turned by -(horizontal travel since the
// press) × angle speed degrees. Released and left alone for longer than the reset time, it turns
// back toward that orientation by at most the reset speed in degrees per frame.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input/Interactable.h"
#include "input/Touch.h"

namespace ragduel::engine {
class Transform;
}

namespace ragduel::ui {

struct RotatorSettings {
  float angleSpeed = 0.5f;       // degrees per pixel of horizontal drag
  float angleResetSpeed = 4.0f;  // degrees per frame while turning back
  float resetTime = 2.0f;        // seconds idle before turning back
};

class Rotator final : public input::Interactable {
 public:
  Rotator(engine::Transform& target, RotatorSettings settings = {});

  bool IsRotating() const { return _isRotate; }
  bool IsResetting() const { return _isReset; }

  void PointerDown(const input::InputData& inputData) override;
  void PointerDrag(const input::InputData& inputData) override;
  void PointerUp(const input::InputData& inputData) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _transform;
  RotatorSettings _settings;
  engine::Vec3 _defaultAngle{0.0f};
  engine::Quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _isRotate = false;
  bool _isReset = false;
  float _currentTime = 0.0f;
  const input::Touch* _currentTouch = nullptr;  // identity of the dragging finger only; never read through
};

}  // namespace ragduel::ui
