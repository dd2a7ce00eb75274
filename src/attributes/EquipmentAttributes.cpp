/*
 * Lets equipment attributes exchange identifiers and registers the whole family, abstract bases
 * included.
 */
#include "attributes/EquipmentAttributes.h"

namespace ragduel::attributes {

void EquipmentAttribute::SetInstance(const IAttribute* attribute) {
  // The cast accepts any piece, so a helmet can take a boots identifier while remaining a
  // HelmetAttribute; null or another family is ignored.
  if (auto* other = dynamic_cast<const EquipmentAttribute*>(attribute)) UpdateValue(other->NullableValue());
}

// This class and the next two are abstract, so their records hold a null create function.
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
