#pragma once
// MotionHandler: the body's overall motion from the two sticks.
//   LateUpdate, only while both sources are set: target = |right direction| − |left direction|
//     (in [−√2, √2]; positive when the right stick is deflected further); with a source missing
//     the target keeps its last value.
//   FixedUpdate: the value moves toward the target at the rate chosen by the pointer state, and
//     the animator float `motionKey` receives it unclamped.
// Nothing happens while deactivated.
#include <string>

#include "attributes/handlers/AbstractHandler.h"
#include "combat/DirectionProviderSlot.h"
#include "combat/detail/Smoothing.h"
#include "engine/animation/Animator.h"
#include "engine/di/Injectable.h"
#include "engine/platform/IPointerSource.h"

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

class MotionHandler : public attributes::handlers::AbstractHandler, public engine::di::Injectable<MotionHandler> {
 public:
  explicit MotionHandler(MotionHandlerDef def = {});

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

  float TargetDirection() const { return _targetDirection; }
  float CurrentDirection() const { return _currentDirection; }

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  DirectionProviderSlot _leftwardDirectionProvider;
  DirectionProviderSlot _rightwardDirectionProvider;
  std::string _motionKey;
  detail::DampingRates _damping;
  const engine::platform::IPointerSource* _pointerSource;
  float _targetDirection = 0.0f;
  float _currentDirection = 0.0f;
};

}  // namespace ragduel::combat
