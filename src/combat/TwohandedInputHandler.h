#pragma once
// TwohandedInputHandler: a weapon held in both hands. The left and right sources are mixed with
// weights into one pair of animator float parameters, smoothed.
//   LateUpdate, only while both sources are set: target = left × `leftwardImpact` + right ×
//     `rightwardImpact` (per component); with a source missing the target keeps its last value.
//   Update (every frame, scaled frame time): the one-handed smoothing and clamped writes.
// Nothing happens while deactivated.
#include <string>

#include "attributes/handlers/AbstractHandler.h"
#include "combat/DirectionProviderSlot.h"
#include "combat/detail/Smoothing.h"
#include "engine/animation/Animator.h"
#include "engine/di/Injectable.h"
#include "engine/platform/IPointerSource.h"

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

class TwohandedInputHandler : public attributes::handlers::AbstractHandler,
                              public engine::di::Injectable<TwohandedInputHandler> {
 public:
  explicit TwohandedInputHandler(TwohandedInputHandlerDef def = {});

  // Finds both sources in the registry under IDirectionProvider and their identifiers.
  void Construct(persistence::DataManager& dataManager);

  void SetLeftwardDirectionProvider(IDirectionProvider* provider) { _leftwardDirectionProvider.Set(provider); }
  void SetRightwardDirectionProvider(IDirectionProvider* provider) { _rightwardDirectionProvider.Set(provider); }
  // Null clears the slot; an object that is no IDirectionProvider is refused.
  engine::Status SetLeftwardDirectionProviderObject(engine::Object* object) {
    return _leftwardDirectionProvider.SetObject(object);
  }
  engine::Status SetRightwardDirectionProviderObject(engine::Object* object) {
    return _rightwardDirectionProvider.SetObject(object);
  }
  void SetPointerSource(const engine::platform::IPointerSource* source) { _pointerSource = source; }

  engine::Vec2 Target() const { return {_targetHorizontal, _targetVertical}; }
  engine::Vec2 Current() const { return {_currentHorizontal, _currentVertical}; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  DirectionProviderSlot _leftwardDirectionProvider;
  DirectionProviderSlot _rightwardDirectionProvider;
  std::string _horizontalKey;
  std::string _verticalKey;
  detail::DampingRates _damping;
  float _leftwardImpact;
  float _rightwardImpact;
  const engine::platform::IPointerSource* _pointerSource;
  float _targetHorizontal = 0.0f;
  float _targetVertical = 0.0f;
  float _currentHorizontal = 0.0f;
  float _currentVertical = 0.0f;
};

}  // namespace ragduel::combat
