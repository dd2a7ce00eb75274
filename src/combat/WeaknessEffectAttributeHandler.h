#pragma once
// WeaknessEffectAttributeHandler: the stun after the stamina runs out. When a
// WeaknessEffectAttribute is added, the stamina and locomotion handlers are deactivated and Affect
// runs on its own:
//   animator integer `_effectKey` = 1, wait `_effectTime` s, = 0, wait 0.5 s, remove the effect
// (waits in scaled game time: a paused game keeps the fighter stunned). Removing the effect
// activates the stamina handler (which then decides whether it refills) and the locomotion
// handler. A weakness added while this handler is deactivated (after death) starts no timer, so
// it stays. Affect is never cancelled; if the handler is destroyed during a wait it stops there.
#include <string>

#include "attributes/MarkerAttributes.h"
#include "combat/EffectAttributeHandler.h"
#include "combat/StaminaAttributeHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Task.h"

namespace ragduel::combat {

struct WeaknessEffectAttributeHandlerDef {
  engine::animation::Animator* animator = nullptr;
  StaminaAttributeHandler* staminaAttributeHandler = nullptr;
  // The fighter's LocomotionHandler (an AbstractHandler), switched off while stunned.
  attributes::handlers::AbstractHandler* locomotionHandler = nullptr;
  std::string effectKey{};  // animator integer parameter
  float effectTime = 0.0f;  // seconds of scaled time in the stunned state
};

class WeaknessEffectAttributeHandler : public EffectAttributeHandler<attributes::WeaknessEffectAttribute> {
 public:
  // The animator leaves the stunned state this long before the fighter may move again.
  static constexpr float RecoverySeconds = 0.5f;

  explicit WeaknessEffectAttributeHandler(WeaknessEffectAttributeHandlerDef def = {});

 protected:
  void OnEffectAdded() override;
  void OnEffectRemoved() override;

 private:
  engine::Task<> Affect();

  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<StaminaAttributeHandler> _staminaAttributeHandler;
  engine::Ref<attributes::handlers::AbstractHandler> _locomotionHandler;
  std::string _effectKey;
  float _effectTime;
};

}  // namespace ragduel::combat
