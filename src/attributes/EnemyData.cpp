/*
 * Registers the opponent asset class for lookup by type or tag.
 */
#include "attributes/EnemyData.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(EnemyData, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
