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

void IntAttribute::IncreaseValue(std::int32_t value) {
  UpdateValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(_value) + static_cast<std::uint32_t>(value)));
}

void IntAttribute::DecreaseValue(std::int32_t value) {
  UpdateValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(_value) - static_cast<std::uint32_t>(value)));
}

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
