#pragma once
// A fighter's combat characteristics and the integer attributes of items and opponents. Each
// narrows equality to its own class, except StaminaAttribute, which keeps FloatAttribute's.
#include <cstdint>
#include <memory>

#include "attributes/FloatAttribute.h"
#include "attributes/IntAttribute.h"

namespace ragduel::attributes {

class AttackAttribute : public FloatAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(AttackAttribute)
};
class DefenseAttribute : public FloatAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(DefenseAttribute)
};
class WeightAttribute : public FloatAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(WeightAttribute)
};

// Copying into a health attribute takes the other's bounds too, then its value (with events).
class HealthAttribute : public FloatAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(HealthAttribute)
  void SetInstance(const IAttribute* attribute) override;
};

// Stamina: the value is kept between MinValue and the current ceiling ActualValue ("_actualValue").
// UpdateValue has no change test: it stores the request, raises it to MinValue, lowers it to
// ActualValue, and raises this class's own OnValueChanged(result) every time. OnChanged and
// FloatAttribute::OnValueChanged are never raised: subscribe through a StaminaAttribute.
// MaxValue is carried for the stamina rules elsewhere, not applied here.
class StaminaAttribute : public FloatAttribute {
 public:
  engine::Event<float> OnValueChanged;

  float ActualValue() const { return _actualValue; }
  // A new ceiling, then SetValue(value): stamina refills to it.
  void SetActualValue(float value);

  void UpdateValue(float value) override;

  static void DescribeMembers(SavedMembers& members);

 private:
  float _actualValue = 0.0f;
};

class AiActivityAttribute : public IntAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(AiActivityAttribute)
};
class AiAggressionAttribute : public IntAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(AiAggressionAttribute)
};

class AmountAttribute : public IntAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(AmountAttribute)
  AmountAttribute() = default;
  // All three stored directly, without clamping or events.
  AmountAttribute(std::int32_t value, std::int32_t minValue, std::int32_t maxValue) {
    SetFields(value, minValue, maxValue);
  }
};

// The player level an equipment piece requires.
class LevelAttribute : public IntAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(LevelAttribute)
};

}  // namespace ragduel::attributes
