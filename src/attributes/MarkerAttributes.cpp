/*
 * Registers the value-less marker classes, the hide markers first and then the effects. They
 * declare no saved fields of their own, so the class itself is all the information a marker adds.
 */
#include "attributes/MarkerAttributes.h"

namespace ragduel::attributes {

RAGDUEL_REGISTER_CLASS(BodyHideAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FacialHairHideAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(FeetHideAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HairHideAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(HandsHideAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(LegsHideAttribute, "Implementations.Fundamentals");
// From here on equality is by class: a freshly made instance equals a stored one.
RAGDUEL_REGISTER_CLASS(DeathEffectAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(InvincibilityEffectAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(WeaknessEffectAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes
