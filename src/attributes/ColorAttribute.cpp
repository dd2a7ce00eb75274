/*
 * Copies colours between attributes and registers the class. A write goes through the distance
 * test in SetInstance, and CopyInstance reuses that path on a fresh object.
 */
#include "attributes/ColorAttribute.h"

namespace ragduel::attributes {

void ColorAttribute::SetInstance(const IAttribute* attribute) {
  auto* other = dynamic_cast<const ColorAttribute*>(attribute);
  if (!other) return;
  const engine::render::Color& c = other->_value;
  const float dr = _value.r - c.r, dg = _value.g - c.g, db = _value.b - c.b, da = _value.a - c.a;
  // Squared distance, alpha included: one component off by 0.000009 gives 8.1e-11 and is ignored,
  // while 0.00001 gives about 1e-10 and is taken.
  if (dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f) return;
  _value = c;
  OnChanged(*this);
  OnValueChanged(_value);
}

std::shared_ptr<IAttribute> ColorAttribute::CopyInstance() const {
  auto copy = std::make_shared<ColorAttribute>();
  copy->SetInstance(this);
  return copy;
}

void ColorAttribute::DescribeMembers(SavedMembers& members) { members.Field("_value", &ColorAttribute::_value); }

RAGDUEL_REGISTER_CLASS(ColorAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
