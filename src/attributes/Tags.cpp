/*
 * Registers the tag classes under the namespace string used in their "$type" tags, so renaming one
 * stops existing saves that contain it from being read.
 */
#include "attributes/Tags.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(CustomizationTag, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(EquipmentsTag, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(DynamicsTag, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(StaticsTag, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(CharacteristicsTag, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(EffectsTag, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
