/*
 * Gives health and stamina their own write rules and registers the characteristic classes. Health
 * takes over another float attribute's bounds before its value. Stamina overrides UpdateValue, so
 * writes arriving there are limited by its own ceiling instead of MaxValue.
 */
#include "attributes/CharacteristicAttributes.h"

namespace ragduel::attributes {

void HealthAttribute::SetInstance(const IAttribute* attribute) {
  auto* other = dynamic_cast<const FloatAttribute*>(attribute);
  if (!other) return;
  StoreBounds(other->MinValue(), other->MaxValue());
  UpdateValue(other->Value());
}

void StaminaAttribute::SetActualValue(float value) {
  // Stored first because UpdateValue caps at it: going from 50 to 80 in the other order would stop
  // at 50.
  _actualValue = value;
  SetValue(value);
}

void StaminaAttribute::UpdateValue(float value) {
  float result = value;
  if (result < MinValue()) result = MinValue();
  // Tested last, so the ceiling wins over the minimum: with minimum 10 and ceiling 5, a request of
  // 0 becomes 10, then 5.
  if (result > _actualValue) result = _actualValue;
  StoreValue(result);
  OnValueChanged(result);
}

void StaminaAttribute::DescribeMembers(SavedMembers& members) {
  members.Field("_actualValue", &StaminaAttribute::_actualValue);
  FloatAttribute::DescribeMembers(members);
}

RAGDUEL_REGISTER_CLASS(AttackAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(DefenseAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(WeightAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HealthAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(StaminaAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(AiActivityAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(AiAggressionAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(AmountAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LevelAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
