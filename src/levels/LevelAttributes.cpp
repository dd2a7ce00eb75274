/*
 * Copies a level's authored attribute values onto both fighters through one shared helper, first
 * the player, then the enemy.
 */
#include "levels/LevelAttributes.h"

namespace ragduel::levels {

namespace {

// Looks up each target by tag and attribute; an empty result skips that entry.
void Copy(const attributes::TagDictionary& from, attributes::IAttributable& to) {
  for (const auto& entry : from.Entries())
    for (const auto& attribute : entry.attributes)
      if (auto target = to.GetAttribute<attributes::ITag, attributes::IAttribute>(entry.tag, attribute))
        target->SetInstance(attribute.get());
}

}  // namespace

void CopyLevelAttributes(const LevelData& level, attributes::IAttributable& player, attributes::IAttributable& enemy) {
  Copy(level.PlayerData().Attributes(), player);
  Copy(level.EnemyData().Attributes(), enemy);
}

}  // namespace ragduel::levels
