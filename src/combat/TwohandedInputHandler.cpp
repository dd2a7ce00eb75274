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
  _targetHorizontal = left->Horizontal() * _leftwardImpact + right->Horizontal() * _rightwardImpact;
  _targetVertical = left->Vertical() * _leftwardImpact + right->Vertical() * _rightwardImpact;
}

void TwohandedInputHandler::Update() {
  if (!IsActive()) return;
  const float rate = Rate();
  const float step = engine::Time::DeltaTime();
  _currentHorizontal = detail::Smooth(_currentHorizontal, _targetHorizontal, rate, step);
  _currentVertical = detail::Smooth(_currentVertical, _targetVertical, rate, step);
  detail::SetFloat(_animator, _horizontalKey, std::clamp(_currentHorizontal, -1.0f, 1.0f));
  detail::SetFloat(_animator, _verticalKey, std::clamp(_currentVertical, -1.0f, 1.0f));
}

}  // namespace ragduel::combat
