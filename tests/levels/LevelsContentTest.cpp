/*
 * Checks how level content is read, first with small texts that each break one rule, then with the
 * authored levels.json. The error cases build their text with the helpers, read it as a
 * LevelsConfig and compare the whole message, so any change of wording or path shows up here. The
 * authored test loads the real file and walks from level 1 through the basic levels and two rounds
 * of the loop, comparing each opponent with the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "engine/json/Json.h"
#include "levels/LevelsConfig.h"

namespace ragduel::levels {
namespace {

// A valid file with `basics` and `loops` spliced in.
std::string LevelsFile(const std::string& basics, const std::string& loops = "{}") {
  // Both arguments are pasted in as they are, so each must be a complete JSON value. The two
  // database keys are valid, which leaves the tables as the only source of an error.
  return R"({"_levelsDatabaseKey": "Levels", "_levelsParametersDatabaseKey": "LevelsParameters",)"
         R"( "_basicsLevelsDatas": )" +
         basics + R"(, "_loopsLevelsDatas": )" + loops + "}";
}

// `message` is the full expected text: file name, path to the value, what was expected and what
// was found.
struct ErrorCase {
  const char* name;
  std::string text;
  std::string message;
};

class LevelsContentErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LevelsContentErrorTest, NamesTheFileThePlaceAndWhatWasExpected) {
  // The second argument is the name that every expected message starts with.
  auto read = engine::json::ReadContent<LevelsConfig>(GetParam().text, "content/levels.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.ErrorMessage(), GetParam().message);
}

// A valid table of one level, so that in the loop case only the loop table is wrong. With one
// basic level, any level number modulo 1 is 0, which is why position 1 can never be played.
const std::string One = R"({"1": {"_name": "Meadow"}})";

// Level 1 whose enemy has one health attribute with `members`.
std::string EnemyHealth(const std::string& members) {
  // `members` follows a comma, so it must not be empty. The closing characters end, in order, the
  // attribute, the tag's list, _attributes, _enemyData, the level and the table.
  return LevelsFile(R"({"1": {"_name": "Meadow", "_enemyData": {"_attributes": {"CharacteristicsTag": [)"
                    R"({"$type": "HealthAttribute", )" +
                    members + "}]}}}}");
}

// Duplicates are found by number and not by text: "1" and "01" are different JSON keys but both
// mean level 1. KeyNotAFileName also has no basic levels, yet the key's message is the one
// expected, so the key has to be reported first. When only a maximum is authored, the minimum
// counts as 0, hence "from 0 to 100" for the value 120.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelsContentErrorTest,
    ::testing::Values(
        ErrorCase{"KeyNotANumber", LevelsFile(R"({"first": {"_name": "Meadow"}})"),
                  "content/levels.json: _basicsLevelsDatas.first: expected an integer as the key, got \"first\""},
        ErrorCase{"OneNumberTwice", LevelsFile(R"({"1": {"_name": "A"}, "01": {"_name": "B"}})"),
                  "content/levels.json: _basicsLevelsDatas[\"01\"]: the number 1 is given twice"},
        ErrorCase{"NoBasicLevels", LevelsFile("{}"),
                  "content/levels.json: _basicsLevelsDatas: expected at least one level, got an object"},
        ErrorCase{"LevelZero", LevelsFile(R"({"0": {"_name": "Meadow"}})"),
                  "content/levels.json: _basicsLevelsDatas: level numbers start at 1, got 0"},
        ErrorCase{"LoopPositionNeverPlayed", LevelsFile(One, R"({"1": {"_name": "Loop"}})"),
                  "content/levels.json: _loopsLevelsDatas: loop position 1 is outside 0..0 (the number of basic "
                  "levels is 1)"},
        ErrorCase{"KeyNotAFileName",
                  R"({"_levelsDatabaseKey": "saves/Levels", "_levelsParametersDatabaseKey": "P",)"
                  R"( "_basicsLevelsDatas": {}, "_loopsLevelsDatas": {}})",
                  "content/levels.json: _levelsDatabaseKey: expected a plain file name (no '/', not empty), got "
                  "\"saves/Levels\""},
        ErrorCase{"EnemyHealthNotANumber",
                  LevelsFile(R"({"1": {"_name": "Meadow", "_enemyData": {"_attributes": {"CharacteristicsTag": [)"
                             R"({"$type": "HealthAttribute", "_value": "high"}]}}}})"),
                  "content/levels.json: _basicsLevelsDatas[\"1\"]._enemyData._attributes.CharacteristicsTag[0]._value: "
                  "expected a number, got \"high\""},
        // An enemy's health outside its own minimum and maximum; without authored bounds a value
        // is not bounded (a weapon's attack carries none).
        ErrorCase{"EnemyHealthBelowItsMinimum", EnemyHealth(R"("_value": -1.0, "_minValue": 0.0, "_maxValue": 100.0)"),
                  "content/levels.json: _basicsLevelsDatas[\"1\"]._enemyData._attributes.CharacteristicsTag[0]._value: "
                  "expected a value from 0 to 100 (the attribute's _minValue and _maxValue), got -1"},
        ErrorCase{"EnemyHealthAboveItsMaximum",
                  EnemyHealth(R"("_value": 1000.0, "_minValue": 0.0, "_maxValue": 100.0)"),
                  "content/levels.json: _basicsLevelsDatas[\"1\"]._enemyData._attributes.CharacteristicsTag[0]._value: "
                  "expected a value from 0 to 100 (the attribute's _minValue and _maxValue), got 1000"},
        ErrorCase{"EnemyHealthAboveAnAuthoredMaximumAlone", EnemyHealth(R"("_value": 120.0, "_maxValue": 100.0)"),
                  "content/levels.json: _basicsLevelsDatas[\"1\"]._enemyData._attributes.CharacteristicsTag[0]._value: "
                  "expected a value from 0 to 100 (the attribute's _minValue and _maxValue), got 120"},
        ErrorCase{"UnknownSceneMode",
                  LevelsFile(R"({"1": {"_name": "Meadow", "_loadingData": {"_loadingParameters": [)"
                             R"({"_assetReference": "Arena", "_loadSceneMode": "Replace"}]}}})"),
                  "content/levels.json: _basicsLevelsDatas[\"1\"]._loadingData._loadingParameters[0]._loadSceneMode: "
                  "expected one of \"Single\", \"Additive\", got \"Replace\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The authored levels: enough of them, every loop position covered, and opponents that get
// tougher (more health) and quicker (shorter decision periods) as the levels rise.
TEST(AuthoredLevelsTest, CoverTheLoopAndGrowHarder) {
  // RAGDUEL_SOURCE_DIR must be a string literal, since it is joined to "/content" at compile time.
  engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
  auto loaded = content.Load<LevelsConfig>("levels.json");
  ASSERT_TRUE(loaded) << loaded.ErrorMessage();
  const LevelsConfig& config = loaded.Value();
  const int basics = config.BasicsLevelsCount();
  // The bounds and the remainder below are built on `basics`, so the test stops here if there are
  // too few levels.
  ASSERT_GE(basics, 10);
  // Loop positions run from 0 to `basics` - 1 and the reader refuses any other, so an equal count
  // means that no position is left without a level.
  EXPECT_EQ(config.LoopsLevelsCount(), basics);

  // Health grows with difficulty, while the other two are decision periods, where a smaller number
  // means a quicker opponent.
  struct Opponent {
    float health;
    int aggression, activity;
  };
  // Uses EXPECT and early returns because gtest's ASSERT macros need a function that returns void.
  // A level without data gives an opponent of zeros, which then fails the comparisons below.
  auto opponent = [&](int level) {
    auto data = config.GetLevelData(level);
    EXPECT_TRUE(data) << "level " << level;
    if (!data) return Opponent{};
    EXPECT_FALSE(data->Name().empty()) << "level " << level;
    EXPECT_FALSE(data->LoadingData().LoadingParameters().empty()) << "level " << level;
    const auto* characteristics = data->EnemyData().Attributes().Find(attributes::CharacteristicsTag{});
    EXPECT_TRUE(characteristics) << "level " << level;
    // Starts from zeros, so an attribute the level lacks stays 0. A missing period is then caught
    // by the checks that both periods are above 0.
    Opponent found{};
    if (characteristics)
      for (const auto& attribute : *characteristics) {
        // The list holds attributes of mixed classes, so each one is identified by a cast, which
        // gives null for any other class.
        if (auto* health = dynamic_cast<attributes::HealthAttribute*>(attribute.get())) found.health = health->Value();
        if (auto* aggression = dynamic_cast<attributes::AiAggressionAttribute*>(attribute.get()))
          found.aggression = aggression->Value();
        if (auto* activity = dynamic_cast<attributes::AiActivityAttribute*>(attribute.get()))
          found.activity = activity->Value();
      }
    return found;
  };
  // Two rounds of the loop after the basic levels.
  Opponent previous = opponent(1);
  // With 10 basic levels this covers 2 to 30: the basics up to 10, then the loop rounds 11 to 20
  // and 21 to 30.
  for (int level = 2; level <= 3 * basics; ++level) {
    const Opponent next = opponent(level);
    // The loop restarts its own climb every B levels, but never below the last basic level.
    if ((level - 1) % basics == 0 && level > basics + 1) {
      // With 10 basic levels only level 21 comes here. It maps to position 1 again, as level 11
      // did, so it may be weaker than level 20 but must still beat level 10. Level 11 is excluded
      // by the second condition and has to beat level 10 on all three values.
      EXPECT_GT(next.health, opponent(basics).health) << "level " << level;
    } else {
      EXPECT_GT(next.health, previous.health) << "level " << level;
      EXPECT_LT(next.aggression, previous.aggression) << "level " << level;
      EXPECT_LT(next.activity, previous.activity) << "level " << level;
    }
    // Periods shrink from level to level, so this keeps them from reaching 0. Level 1 needs no
    // check of its own, as its periods must be longer than those of level 2.
    EXPECT_GT(next.aggression, 0) << "level " << level;
    EXPECT_GT(next.activity, 0) << "level " << level;
    previous = next;
  }
}

}  // namespace
}  // namespace ragduel::levels
