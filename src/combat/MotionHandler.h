#pragma once
// MotionHandler: the body's overall motion from the two sticks.
//   LateUpdate, only while both sources are set: target = |right direction| − |left direction|
//     (in [−√2, √2]; positive when the right stick is deflected further); with a source missing
//     the target keeps its last value.
//   FixedUpdate: the value moves toward the target at the rate chosen by the pointer state, and
//     the animator float `motionKey` receives it unclamped.
// Nothing happens while deactivated.
#include <string>

#include "combat/TwoStickHandler.h"
#include "engine/di/Injectable.h"

namespace ragduel::combat {

struct MotionHandlerDef {
  engine::animation::Animator* animator = nullptr;
  std::string leftDirectionProviderId = "LeftDirectionProvider";
  IDirectionProvider* leftwardDirectionProvider = nullptr;  // a component is held weakly
  std::string rightDirectionProviderId = "RightDirectionProvider";
  IDirectionProvider* rightwardDirectionProvider = nullptr;
  std::string motionKey{};       // animator float parameter
  float increaseDamping = 1.0f;  // per second, while the pointer is held
  float decreaseDamping = 1.0f;  // per second, while it is not
  // Not owned; must outlive the handler. None: the pointer never counts as held.
  const engine::platform::IPointerSource* pointerSource = nullptr;
};

class MotionHandler : public TwoStickHandler, public engine::di::Injectable<MotionHandler> {
 public:
  explicit MotionHandler(MotionHandlerDef def = {});

  float TargetDirection() const { return _targetDirection; }
  float CurrentDirection() const { return _currentDirection; }

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  std::string _motionKey;
  float _targetDirection = 0.0f;
  float _currentDirection = 0.0f;
};

}  // namespace ragduel::combat
