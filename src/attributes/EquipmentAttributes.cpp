#include "attributes/EquipmentAttributes.h"

namespace ragduel::attributes {

const std::string& EquipmentAttribute::Value() const {
  static const std::string empty;
  return _value ? *_value : empty;
}

void EquipmentAttribute::UpdateValue(std::optional<std::string> text) {
  if (!TextChanges(_value, text)) return;
  _value = std::move(text);
  OnChanged(*this);
  OnValueChanged(Value());
}

void EquipmentAttribute::SetInstance(const IAttribute* attribute) {
  if (auto* other = dynamic_cast<const EquipmentAttribute*>(attribute)) UpdateValue(other->_value);
}

void EquipmentAttribute::DescribeMembers(SavedMembers& members) { members.Field("_value", &EquipmentAttribute::_value); }

RAGDUEL_REGISTER_CLASS(EquipmentAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(GarmentAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(WeaponAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ArmorAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(BootsAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(GlovesAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HelmetAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(PantsAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LeftWeaponAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(RightWeaponAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
