#include "attributes/IntAttribute.h"

namespace ragduel::attributes {

void IntAttribute::UpdateValue(std::int32_t value) {
  if (value == _value) return;
  if (value < _minValue) value = _minValue;
  if (value > _maxValue) value = _maxValue;
  _value = value;
  OnChanged(*this);
  OnValueChanged(_value);
}

namespace {
// The sum or difference, held at the ends of the 32-bit range instead of wrapping: a wrapped sum
// would turn a full purse of coins into a negative one, which the bounds then clamp to empty.
std::int32_t Saturate(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}
}  // namespace

void IntAttribute::IncreaseValue(std::int32_t value) { UpdateValue(Saturate(std::int64_t{_value} + value)); }

void IntAttribute::DecreaseValue(std::int32_t value) { UpdateValue(Saturate(std::int64_t{_value} - value)); }

void IntAttribute::SetInstance(const IAttribute* attribute) {
  if (auto* other = dynamic_cast<const IntAttribute*>(attribute)) UpdateValue(other->_value);
}

std::shared_ptr<IAttribute> IntAttribute::CopyInstance() const {
  auto copy = std::make_shared<IntAttribute>();
  copy->_minValue = _minValue;
  copy->_maxValue = _maxValue;
  copy->SetInstance(this);
  return copy;
}

void IntAttribute::DescribeMembers(SavedMembers& members) {
  members.Field("_value", &IntAttribute::_value)
      .Field("_minValue", &IntAttribute::_minValue)
      .Field("_maxValue", &IntAttribute::_maxValue);
}

RAGDUEL_REGISTER_CLASS(IntAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
