#pragma once
// CopyLevelAttributes: puts a level's values on the two fighters at the start of a fight. For
// each (tag, attributes) of the level's player data, each attribute's values go into the
// player's attribute of the same class under that tag (SetInstance: a health takes its minimum,
// maximum and value, an integer its value); the opponent's data likewise into the opponent.
// Attributes a fighter lacks are skipped; nothing is added. Each change raises the attribute's
// own event, so handlers following it (the AI difficulty handlers) see the level's values.
#include "attributes/IAttributable.h"
#include "levels/LevelData.h"

namespace ragduel::levels {

void CopyLevelAttributes(const LevelData& level, attributes::IAttributable& player, attributes::IAttributable& enemy);

}  // namespace ragduel::levels
