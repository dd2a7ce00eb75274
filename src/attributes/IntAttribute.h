#pragma once
// IntAttribute: a 32-bit integer with bounds. UpdateValue is the single write path:
//   1. a request equal to Value changes nothing (tested before clamping);
//   2. clamp: below MinValue takes MinValue, then above MaxValue takes MaxValue (crossed bounds:
//      MaxValue wins);
//   3. store, raise OnChanged(this), then OnValueChanged(Value).
// A request that clamps back to the current value still raises both events.
// A default attribute has bounds 0..0, so it clamps every update to 0 until its bounds are set by
// authored or saved data or by a subclass constructor.
#include <cstdint>
#include <memory>

#include "attributes/Contracts.h"

namespace ragduel::attributes {

class IntAttribute : public IAttribute {
 public:
  RAGDUEL_EQUAL_BY_CLASS(IntAttribute)

  engine::Event<std::int32_t> OnValueChanged;

  std::int32_t Value() const { return _value; }
  std::int32_t MinValue() const { return _minValue; }
  std::int32_t MaxValue() const { return _maxValue; }

  void UpdateValue(std::int32_t value);
  void SetValue(std::int32_t value) { UpdateValue(value); }
  // Held at the ends of the 32-bit range on overflow (no wrap-around).
  void IncreaseValue(std::int32_t value);
  void DecreaseValue(std::int32_t value);

  // Takes `attribute`'s value through UpdateValue; the bounds are not taken over.
  void SetInstance(const IAttribute* attribute) override;
  // A plain IntAttribute with the same bounds and value.
  std::shared_ptr<IAttribute> CopyInstance() const override;

  static void DescribeMembers(SavedMembers& members);

 protected:
  // Direct assignment without clamping or events: authored data, saved data, constructors.
  void SetFields(std::int32_t value, std::int32_t minValue, std::int32_t maxValue) {
    _value = value;
    _minValue = minValue;
    _maxValue = maxValue;
  }

 private:
  std::int32_t _value = 0;
  std::int32_t _minValue = 0;
  std::int32_t _maxValue = 0;
};

}  // namespace ragduel::attributes
