/*
 * Registers the status attribute classes under the namespace string that goes into their "$type"
 * tags. Changing a class name or this string changes the tag, and a save carrying a tag that is no
 * longer registered fails to read.
 */
#include "attributes/StatusAttributes.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(AvailableStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(NoveltyStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(UnlockedStatusAttribute, "Implementations.Fundamentals");
// This class and the next two have protected constructors, so a plain make_shared cannot create
// them; the pieces registered below them derive from the garment or weapon one.
RAGDUEL_REGISTER_CLASS(EquipmentSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(GarmentSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(WeaponSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(ArmorSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(BootsSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(GlovesSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HelmetSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(PantsSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LeftWeaponSelectedStatusAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(RightWeaponSelectedStatusAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
