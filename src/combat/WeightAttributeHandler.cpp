/*
 * Converts the weight a fighter carries into a ceiling for its stamina.
 */
#include "combat/WeightAttributeHandler.h"

#include "attributes/Tags.h"
#include "combat/detail/Fraction.h"

namespace ragduel::combat {

using namespace attributes;

void WeightAttributeHandler::OnEnable() {
  CharacteristicAttributeHandler::OnEnable();
  Apply();
}

void WeightAttributeHandler::Apply() {
  const auto& weight = BoundAttribute();
  if (!_staminaAttribute) _staminaAttribute = Find<StaminaAttribute>(std::make_shared<CharacteristicsTag>());
  if (!IsActive() || !weight || !_staminaAttribute) return;
  // A weight of 30 out of 120 gives 0.25; if the curve returns 0.8 there, a maximum stamina of 100
  // gets a ceiling of 80.
  const float fraction = _curve.Evaluate(detail::Fraction(weight->Value(), weight->MaxValue()));
  _staminaAttribute->SetActualValue(_staminaAttribute->MaxValue() * fraction);
}

}  // namespace ragduel::combat
