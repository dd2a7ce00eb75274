#pragma once
// The tags under which an Attributable groups attributes. Each is stateless and equals any
// instance of its own class, so a freshly made tag object finds the stored list of its class.
//   CustomizationTag   the fighter's chosen look
//   EquipmentsTag      the equipment a fighter wears
//   DynamicsTag        what changes during play for an item or equipment piece
//   StaticsTag         fixed, authored properties of an item, equipment piece or level
//   CharacteristicsTag a fighter's combat characteristics
//   EffectsTag         effects currently applied to a fighter
#include "attributes/Contracts.h"

namespace ragduel::attributes {

class CustomizationTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(CustomizationTag)
};
class EquipmentsTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(EquipmentsTag)
};
class DynamicsTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(DynamicsTag)
};
class StaticsTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(StaticsTag)
};
class CharacteristicsTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(CharacteristicsTag)
};
class EffectsTag : public ITag {
 public:
  RAGDUEL_EQUAL_BY_CLASS(EffectsTag)
};

}  // namespace ragduel::attributes
