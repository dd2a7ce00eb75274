/*
 * Registers both record classes, each with the same second string.
 */
#include "attributes/AttributableRecords.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(MaterialData, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(MeshData, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
