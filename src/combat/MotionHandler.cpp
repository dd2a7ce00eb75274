/*
 * Reduces two stick directions to one signed animator value: LateUpdate sets the target and
 * FixedUpdate eases toward it, so physics steps between frames reuse the latest target.
 */
#include "combat/MotionHandler.h"

#include "engine/core/Time.h"

namespace ragduel::combat {

MotionHandler::MotionHandler(MotionHandlerDef def) : TwoStickHandler(def), _motionKey(std::move(def.motionKey)) {}

void MotionHandler::LateUpdate() {
  if (!IsActive()) return;
  IDirectionProvider* left = Leftward();
  IDirectionProvider* right = Rightward();
  if (!left || !right) return;
  // Right (0.6, 0.8) and left (0.3, 0) give 1 - 0.3 = 0.7.
  _targetDirection = glm::length(right->Direction()) - glm::length(left->Direction());
}

void MotionHandler::FixedUpdate() {
  if (!IsActive()) return;
  _currentDirection = detail::Smooth(_currentDirection, _targetDirection, Rate(),
                                     engine::Time::FixedDeltaTime());
  detail::SetFloat(_animator, _motionKey, _currentDirection);
}

}  // namespace ragduel::combat
