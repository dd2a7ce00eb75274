#pragma once
// StaminaAttributeHandler: swinging costs stamina, resting refills it. Every physics step while
// active, amounts per step (not scaled by the step's length), each an update of the attribute and
// so clamped to [MinValue, ActualValue] and announced:
//   1. if regenerable: + `_increaseFactor` × `_increaseCurve`(Value / MaxValue)
//   2. for each listed body in order: − |velocity| × `_decreaseFactor` × `_decreaseCurve`(1 −
//      Value / MaxValue), the fraction taken anew from what the bodies before it left
// On each announced value v while active: v > 0 re-decides regenerable (Value < MaxValue); v <= 0
// adds a WeaknessEffectAttribute under EffectsTag (unless one is there), stops the refill and sets
// the stamina to 0. The weakness handler then deactivates this handler, which stops the drain too;
// Activate re-decides whether it refills. Regenerable starts false: a fresh fighter is full.
// When the ceiling ActualValue lies below MaxValue the refill keeps being applied and clamped.
#include <memory>
#include <vector>

#include "attributes/CharacteristicAttributes.h"
#include "combat/CharacteristicAttributeHandler.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Physics.h"

namespace ragduel::combat {

struct StaminaAttributeHandlerDef {
  float increaseFactor = 0.0f;  // stamina per physics step at a curve value of 1
  engine::animation::AnimationCurve increaseCurve = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  float decreaseFactor = 0.0f;  // stamina per (m/s) per physics step at a curve value of 1
  engine::animation::AnimationCurve decreaseCurve = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

class StaminaAttributeHandler : public CharacteristicAttributeHandler<attributes::StaminaAttribute> {
 public:
  explicit StaminaAttributeHandler(StaminaAttributeHandlerDef def = {});

  // The moving parts whose speed costs stamina; each is held weakly.
  void SetRigidbodies(const std::vector<engine::physics::Rigidbody*>& bodies);

  void Activate() override;
  bool IsRegenerable() const { return _isRegenerable; }

 protected:
  void FixedUpdate() override;
  void OnValueChangedHandler(float value) override;

 private:
  std::vector<engine::Ref<engine::physics::Rigidbody>> _rigidbodies;
  float _increaseFactor;
  engine::animation::AnimationCurve _increaseCurve;
  float _decreaseFactor;
  engine::animation::AnimationCurve _decreaseCurve;
  bool _isRegenerable = false;
};

}  // namespace ragduel::combat
