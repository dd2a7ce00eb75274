#pragma once
// OnehandedInputHandler: one direction source drives one pair of animator float parameters
// (an arm's horizontal and vertical direction), smoothed.
//   LateUpdate (after every frame's updates): the targets become the source's direction.
//   FixedUpdate (every physics step): both values move toward their targets by the fraction
//     rate × step of what remains (the rate: `increaseDamping` while the pointer is held, else
//     `decreaseDamping`), then both parameters are written clamped to [-1, 1], changed or not.
// Nothing happens while deactivated (at death, by a tutorial): targets and writes freeze, and
// the animator keeps the last written values.
#include <string>

#include "attributes/handlers/AbstractHandler.h"
#include "combat/DirectionProviderSlot.h"
#include "combat/detail/Smoothing.h"
#include "engine/animation/Animator.h"
#include "engine/di/Injectable.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::combat {

struct OnehandedInputHandlerDef {
  engine::animation::Animator* animator = nullptr;
  std::string directionProviderId = "DirectionProvider";  // registry identifier of the source
  IDirectionProvider* directionProvider = nullptr;        // a component is held weakly
  std::string horizontalKey{};                            // animator float parameters
  std::string verticalKey{};
  float increaseDamping = 1.0f;  // per second, while the pointer is held
  float decreaseDamping = 1.0f;  // per second, while it is not
  // Not owned; must outlive the handler. None: the pointer never counts as held.
  const engine::platform::IPointerSource* pointerSource = nullptr;
};

class OnehandedInputHandler : public attributes::handlers::AbstractHandler,
                              public engine::di::Injectable<OnehandedInputHandler> {
 public:
  explicit OnehandedInputHandler(OnehandedInputHandlerDef def = {});

  // Finds the source in the registry under IDirectionProvider and the provider identifier.
  void Construct(persistence::DataManager& dataManager);

  void SetDirectionProvider(IDirectionProvider* provider) { _directionProvider.Set(provider); }
  // Null clears the slot; an object that is no IDirectionProvider is refused.
  engine::Status SetDirectionProviderObject(engine::Object* object) { return _directionProvider.SetObject(object); }
  IDirectionProvider* DirectionProvider() const { return _directionProvider.Get(); }
  void SetPointerSource(const engine::platform::IPointerSource* source) { _pointerSource = source; }

  engine::Vec2 Target() const { return {_targetHorizontal, _targetVertical}; }
  engine::Vec2 Current() const { return {_currentHorizontal, _currentVertical}; }

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  DirectionProviderSlot _directionProvider;
  std::string _horizontalKey;
  std::string _verticalKey;
  detail::DampingRates _damping;
  const engine::platform::IPointerSource* _pointerSource;
  float _targetHorizontal = 0.0f;
  float _targetVertical = 0.0f;
  float _currentHorizontal = 0.0f;
  float _currentVertical = 0.0f;
};

}  // namespace ragduel::combat
