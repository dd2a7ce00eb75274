/*
 * Blends two stick directions into one target, then eases the animator toward it; the two steps
 * share only the target fields.
 */
#include "combat/TwohandedInputHandler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ragduel::combat {

TwohandedInputHandler::TwohandedInputHandler(TwohandedInputHandlerDef def)
    : TwoStickHandler(def),
      _horizontalKey(std::move(def.horizontalKey)),
      _verticalKey(std::move(def.verticalKey)),
      _leftwardImpact(def.leftwardImpact),
      _rightwardImpact(def.rightwardImpact) {}

void TwohandedInputHandler::LateUpdate() {
  if (!IsActive()) return;
  IDirectionProvider* left = Leftward();
  IDirectionProvider* right = Rightward();
  if (!left || !right) return;
  // The weights need not sum to 1 and the target is not clamped: with both sticks at 1 and both
  // weights at 0.8 it becomes 1.6, and only the animator write is limited to 1.
  _targetHorizontal = left->Horizontal() * _leftwardImpact + right->Horizontal() * _rightwardImpact;
  _targetVertical = left->Vertical() * _leftwardImpact + right->Vertical() * _rightwardImpact;
}

void TwohandedInputHandler::Update() {
  if (!IsActive()) return;
  detail::SmoothArm(_currentHorizontal, _currentVertical, _targetHorizontal, _targetVertical, Rate(),
                    engine::Time::DeltaTime(), _animator, _horizontalKey, _verticalKey);
}

}  // namespace ragduel::combat
