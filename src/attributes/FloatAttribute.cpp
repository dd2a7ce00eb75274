/*
 * Implements change detection, copying and saved fields for a float attribute; copying goes
 * through SetInstance, which goes through UpdateValue.
 */
#include "attributes/FloatAttribute.h"

namespace ragduel::attributes {

void FloatAttribute::UpdateValue(float value) {
  // NaN never equals itself, so storing NaN again still raises both events.
  if (value == _value) return;
  _value = value;
  OnChanged(*this);
  OnValueChanged(value);
}

void FloatAttribute::SetInstance(const IAttribute* attribute) {
  if (auto* other = dynamic_cast<const FloatAttribute*>(attribute)) UpdateValue(other->_value);
}

std::shared_ptr<IAttribute> FloatAttribute::CopyInstance() const {
  auto copy = std::make_shared<FloatAttribute>();
  // The copy's own events fire here, before anyone can have subscribed to them.
  copy->SetInstance(this);
  return copy;
}

void FloatAttribute::DescribeMembers(SavedMembers& members) {
  members.Field("_value", &FloatAttribute::_value)
      .Field("_minValue", &FloatAttribute::_minValue)
      .Field("_maxValue", &FloatAttribute::_maxValue);
}

RAGDUEL_REGISTER_CLASS(FloatAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
