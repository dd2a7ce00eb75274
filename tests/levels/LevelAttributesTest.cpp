// A level's values reach the fighters at a fight's start: same-class attributes take them, with
// their events, and what a fighter lacks is neither added nor an error.
#include <gtest/gtest.h>

#include "attributes/Brain.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "engine/json/Json.h"
#include "attributes/AuthoredAttributes.h"
#include "levels/LevelAttributes.h"
#include "levels/LevelsConfig.h"

namespace ragduel::levels {
namespace {

using namespace attributes;

TEST(CopyLevelAttributes, TakesTheLevelsValuesIntoTheFightersOwnAttributes) {
  auto config = engine::json::ReadContent<LevelsConfig>(
      R"({"_levelsDatabaseKey": "Levels", "_levelsParametersDatabaseKey": "LevelsParameters",
          "_basicsLevelsDatas": {"1": {"_name": "Meadow",
            "_playerData": {"_attributes": {"CharacteristicsTag": [
              {"$type": "StaminaAttribute", "_actualValue": 80.0, "_value": 80.0, "_minValue": 0, "_maxValue": 80}]}},
            "_enemyData": {"_attributes": {"CharacteristicsTag": [
              {"$type": "HealthAttribute", "_value": 120.0, "_minValue": 0.0, "_maxValue": 120.0},
              {"$type": "AiAggressionAttribute", "_value": 38, "_minValue": 1, "_maxValue": 200}]}}}},
          "_loopsLevelsDatas": {}})",
      "levels.json");
  ASSERT_TRUE(config) << config.ErrorMessage();
  auto level = config.Value().GetLevelData(1);
  ASSERT_TRUE(level);

  // Both fighters as authored: health 100 of 100, the opponent's aggression 40 within 1..200.
  auto fighter = [](Brain& brain) {
    auto read = engine::json::ReadContent<TagDictionary>(
        R"({"CharacteristicsTag": [
             {"$type": "HealthAttribute", "_value": 100.0, "_minValue": 0.0, "_maxValue": 100.0},
             {"$type": "AiAggressionAttribute", "_value": 40, "_minValue": 1, "_maxValue": 200}]})",
        "fighter.json");
    EXPECT_TRUE(read) << read.ErrorMessage();
    brain.Attributes() = std::move(read).Value();
  };
  Brain player, enemy;
  fighter(player);
  fighter(enemy);
  auto playerHealth = player.GetAttribute<CharacteristicsTag, HealthAttribute>();
  auto enemyHealth = enemy.GetAttribute<CharacteristicsTag, HealthAttribute>();
  auto aggression = enemy.GetAttribute<CharacteristicsTag, AiAggressionAttribute>();
  ASSERT_TRUE(playerHealth && enemyHealth && aggression);
  int periods = 0;
  aggression->OnValueChanged.Subscribe([&](std::int32_t value) {
    EXPECT_EQ(value, 38);
    ++periods;
  });

  CopyLevelAttributes(*level, player, enemy);
  EXPECT_FLOAT_EQ(enemyHealth->Value(), 120.0f);
  EXPECT_FLOAT_EQ(enemyHealth->MaxValue(), 120.0f);
  EXPECT_EQ(aggression->Value(), 38);
  EXPECT_EQ(periods, 1);
  // The player lacks the level's stamina: skipped, not added; its health is left alone.
  EXPECT_FALSE((player.GetAttribute<CharacteristicsTag, StaminaAttribute>()));
  EXPECT_FLOAT_EQ(playerHealth->Value(), 100.0f);
  EXPECT_EQ((player.GetAttribute<CharacteristicsTag, AiAggressionAttribute>()->Value()), 40);
}

}  // namespace
}  // namespace ragduel::levels
