#pragma once
// WeightAttributeHandler: what a fighter wears and wields lowers how far its stamina refills.
// When enabled, and on every change of the WeightAttribute while active, the stamina's ceiling
// becomes MaxValue × `_curve`(weight Value / weight MaxValue), and the stamina refills to it
// (StaminaAttribute::SetActualValue), so a change of equipment also restores the stamina.
#include <memory>

#include "attributes/CharacteristicAttributes.h"
#include "combat/CharacteristicAttributeHandler.h"
#include "engine/animation/AnimationCurve.h"

namespace ragduel::combat {

class WeightAttributeHandler : public CharacteristicAttributeHandler<attributes::WeightAttribute> {
 public:
  // Ceiling fraction over the weight fraction; no weight penalty unless authored otherwise.
  explicit WeightAttributeHandler(
      engine::animation::AnimationCurve curve = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f))
      : _curve(std::move(curve)) {}

 protected:
  void OnEnable() override;
  void OnValueChangedHandler(float) override { Apply(); }

 private:
  void Apply();

  engine::animation::AnimationCurve _curve;
  std::shared_ptr<attributes::StaminaAttribute> _staminaAttribute;  // found with the weight
};

}  // namespace ragduel::combat
