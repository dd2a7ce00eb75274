#pragma once
// FloatAttribute: a 32-bit float whose bounds are carried but not applied. UpdateValue (overridable;
// see HealthAttribute and StaminaAttribute) changes nothing when the request equals Value exactly,
// otherwise stores it and raises OnChanged(this), then OnValueChanged(value). Every write
// operation goes through the virtual UpdateValue.
#include <memory>

#include "attributes/Contracts.h"
#include "attributes/DataRecords.h"

namespace ragduel::attributes {

class FloatAttribute : public IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(FloatAttribute)

  engine::Event<float> OnValueChanged;

  float Value() const { return _value; }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }

  virtual void UpdateValue(float value);
  virtual void SetValue(float value) { UpdateValue(value); }
  virtual void IncreaseValue(float value) { UpdateValue(_value + value); }
  virtual void DecreaseValue(float value) { UpdateValue(_value - value); }

  std::shared_ptr<FloatData> GetData() const { return std::make_shared<FloatData>(_value); }

  // Takes `attribute`'s value through UpdateValue; the bounds are not taken over.
  void SetInstance(const IAttribute* attribute) override;
  // A plain FloatAttribute with the same value (bounds 0..0).
  std::shared_ptr<IAttribute> CopyInstance() const override;

  static void DescribeMembers(SavedMembers& members);

 protected:
  // Direct assignment without events: authored data, saved data, subclass rules.
  void StoreValue(float value) { _value = value; }
  void StoreBounds(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
  }

 private:
  float _value = 0.0f;
  float _minValue = 0.0f;
  float _maxValue = 0.0f;
};

}  // namespace ragduel::attributes
