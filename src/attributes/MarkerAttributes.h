#pragma once
// Value-less markers.
// Hide markers, under a garment's StaticsTag: the garment hides that part of the body. They
// compare by identity.
// Effects, under a fighter's EffectsTag while the effect applies. Each compares by its own class.
#include "attributes/MarkerAttribute.h"

namespace ragduel::attributes {

class BodyHideAttribute : public MarkerAttribute<BodyHideAttribute> {};
class FacialHairHideAttribute : public MarkerAttribute<FacialHairHideAttribute> {};
class FeetHideAttribute : public MarkerAttribute<FeetHideAttribute> {};
class HairHideAttribute : public MarkerAttribute<HairHideAttribute> {};
class HandsHideAttribute : public MarkerAttribute<HandsHideAttribute> {};
class LegsHideAttribute : public MarkerAttribute<LegsHideAttribute> {};

class DeathEffectAttribute : public MarkerAttribute<DeathEffectAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(DeathEffectAttribute)
};
class InvincibilityEffectAttribute : public MarkerAttribute<InvincibilityEffectAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(InvincibilityEffectAttribute)
};
class WeaknessEffectAttribute : public MarkerAttribute<WeaknessEffectAttribute> {
 public:
  RAGDUEL_EQUAL_BY_CLASS(WeaknessEffectAttribute)
};

}  // namespace ragduel::attributes
