/*
 * Registers the data records and the asset base class, making each findable by type or tag and
 * giving it a class-name hash.
 */
#include "attributes/DataRecords.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(ColorData, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FloatData, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(StringData, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SpriteData, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(SerializedData, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
