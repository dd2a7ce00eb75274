#pragma once
// TwohandedInputHandler: a weapon held in both hands. The left and right sources are mixed with
// weights into one pair of animator float parameters, smoothed.
//   LateUpdate, only while both sources are set: target = left × `leftwardImpact` + right ×
//     `rightwardImpact` (per component); with a source missing the target keeps its last value.
//   Update (every frame, scaled frame time): the one-handed smoothing and clamped writes.
// Nothing happens while deactivated.
#include <string>

#include "combat/TwoStickHandler.h"
#include "engine/di/Injectable.h"

namespace ragduel::combat {

struct TwohandedInputHandlerDef {
  engine::animation::Animator* animator = nullptr;
  std::string leftDirectionProviderId = "LeftDirectionProvider";
  IDirectionProvider* leftwardDirectionProvider = nullptr;  // a component is held weakly
  std::string rightDirectionProviderId = "RightDirectionProvider";
  IDirectionProvider* rightwardDirectionProvider = nullptr;
  std::string horizontalKey{};  // animator float parameters
  std::string verticalKey{};
  float increaseDamping = 1.0f;  // per second, while the pointer is held
  float decreaseDamping = 1.0f;  // per second, while it is not
  float leftwardImpact = 0.0f;   // weight of the left source
  float rightwardImpact = 0.0f;  // weight of the right source
  // Not owned; must outlive the handler. None: the pointer never counts as held.
  const engine::platform::IPointerSource* pointerSource = nullptr;
};

class TwohandedInputHandler : public TwoStickHandler, public engine::di::Injectable<TwohandedInputHandler> {
 public:
  explicit TwohandedInputHandler(TwohandedInputHandlerDef def = {});

  engine::Vec2 Target() const { return {_targetHorizontal, _targetVertical}; }
  engine::Vec2 Current() const { return {_currentHorizontal, _currentVertical}; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  std::string _horizontalKey;
  std::string _verticalKey;
  float _leftwardImpact;
  float _rightwardImpact;
  float _targetHorizontal = 0.0f;
  float _targetVertical = 0.0f;
  float _currentHorizontal = 0.0f;
  float _currentVertical = 0.0f;
};

}  // namespace ragduel::combat
