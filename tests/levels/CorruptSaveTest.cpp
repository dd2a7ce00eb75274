/*
 * Puts saved texts on disk as if an earlier run had left them, starts the level managers over that
 * directory, and checks three things: the state in memory, the files afterwards and the log lines.
 * The fixture creates the store on the first Database() call, so every Leave() has to come before
 * the managers start. Saved() flushes the store first, so writes requested during start-up are on
 * disk when they are compared. One suite damages a single key on its own, another combines keys
 * that depend on each other, and a single test covers an empty but readable list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "attributes/SaveFormat.h"
#include "levels/LevelsManager.h"
#include "levels/ProgressionManager.h"
#include "levels/SavedStateFixture.h"

namespace ragduel::levels {
namespace {

// The two managers of the levels, initialised in their start-up order over `database`.
std::pair<std::shared_ptr<LevelsManager>, std::shared_ptr<ProgressionManager>> StartManagers(
    std::shared_ptr<persistence::DatabaseManager> database) {
  // Both level tables are empty because these tests look only at saved state and never ask for a
  // level's data. The two strings are the keys, which become the files Levels.database and
  // LevelsParameters.database.
  auto config = std::make_shared<LevelsConfig>("Levels", "LevelsParameters", LevelsDatas{}, LevelsDatas{});
  auto levels = std::make_shared<LevelsManager>();
  levels->Construct(config, database);
  levels->Initialize();
  // The player level is reconciled with the available level, so LevelsManager must have finished
  // Initialize() before this manager is initialised.
  auto progression = std::make_shared<ProgressionManager>();
  progression->Construct(database, levels);
  progression->Initialize();
  return {levels, progression};
}

// `name` becomes the test's suffix, so it must be unique within the suite and hold only letters,
// digits or underscores. `key` comes without the ".database" ending. `text` is a std::string
// because one case holds a NUL character, at which a C string would end.
struct CorruptCase {
  const char* name;
  const char* key;
  std::string text;
};

class CorruptSaveTest : public testing::SavedStateFixture, public ::testing::WithParamInterface<CorruptCase> {};

// An unreadable value is set aside as <key>.database.corrupt (replacing an older one), logged with
// its key, and the managers start exactly as on a first start, writing their defaults.
TEST_P(CorruptSaveTest, SetsTheValueAsideAndStartsFromDefaults) {
  const auto& c = GetParam();
  const std::string file = std::string(c.key) + ".database";
  Leave(file, c.text);
  // With an older copy already in place, the final comparison with `c.text` fails if the new value
  // does not replace it.
  Leave(file + ".corrupt", "an older unreadable value");

  // Each case leaves only one key on disk, so the other two are absent and take their first-start
  // path.
  auto [levels, progression] = StartManagers(Database());

  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_EQ(levels->AvailableLevel(), 1);
  EXPECT_EQ(progression->PlayerLevel(), 1);
  EXPECT_EQ(Saved("Progression.database"), "1");
  EXPECT_EQ(Saved("Levels.database"), testing::LevelsRecord(1, 1));
  EXPECT_EQ(Saved("LevelsParameters.database"),
            attributes::SaveWriter::Objects(attributes::ListTags::LevelParameters,
                                            std::vector{std::make_shared<LevelParameters>(1, 0)}));
  EXPECT_EQ(Saved(file + ".corrupt"), c.text);
  // This must be an ASSERT, because the next line calls front(), which needs at least one log
  // line. Taking front() also requires the error to be the first line logged.
  ASSERT_EQ(log.CountAt(engine::LogLevel::Error), 1);
  const std::string line = log.Lines().front().text;
  // The quotes are part of the search: "Levels" in quotes does not match inside
  // "LevelsParameters", so a message naming the wrong key fails.
  EXPECT_NE(line.find("\"" + std::string(c.key) + "\""), std::string::npos) << line;
  EXPECT_NE(line.find(file + ".corrupt"), std::string::npos) << line;
}

// The text stops just before the list, so each case appends its own values and the closing brace.
// Appending "[4," alone gives a record cut short.
const std::string IntegersTag = R"({"$type":"Collections.List<System.Int32, System>, Ragduel","$values":)";

// Goes through the real SaveWriter, so a case such as {1, 4} is well-formed text whose only fault
// is the value, four stars.
std::string Records(const std::vector<std::pair<int, int>>& records) {  // (level, stars)
  std::vector<std::shared_ptr<LevelParameters>> list;
  for (auto [id, stars] : records) list.push_back(std::make_shared<LevelParameters>(id, stars));
  return attributes::SaveWriter::Objects(attributes::ListTags::LevelParameters, list);
}

// Records of levels 1..last won with 3 stars, and `last` + 1 open.
std::string RecordsUpTo(int last) {
  std::vector<std::pair<int, int>> records;
  for (int level = 1; level <= last; ++level) records.emplace_back(level, 3);
  // RecordsUpTo(2) gives (1,3), (2,3), (3,0). The highest recorded level is thus `last` + 1, which
  // is the lowest available level the managers may settle on.
  records.emplace_back(last + 1, 0);
  return Records(records);
}

// The NUL case passes its length, 3, explicitly. Without it the string would end at the NUL and
// become "7", a valid player level. The four-star and level-zero records parse correctly and must
// be refused for their values alone.
INSTANTIATE_TEST_SUITE_P(
    Values, CorruptSaveTest,
    ::testing::Values(CorruptCase{"ProgressionNotANumber", "Progression", "seven"},
                      CorruptCase{"ProgressionAList", "Progression", IntegersTag + "[7]}"},
                      CorruptCase{"LevelsWithOneNumber", "Levels", IntegersTag + "[4]}"},
                      CorruptCase{"LevelsBelowOne", "Levels", IntegersTag + "[0,3]}"},
                      CorruptCase{"LevelsCutShort", "Levels", IntegersTag + "[4,"},
                      // Values no game state can have.
                      CorruptCase{"ProgressionBelowOne", "Progression", "-5"},
                      CorruptCase{"ProgressionWithTextAfterANul", "Progression", std::string("7\0{", 3)},
                      CorruptCase{"LevelsCurrentAboveAvailable", "Levels", IntegersTag + "[5,3]}"},
                      CorruptCase{"RecordWithFourStars", "LevelsParameters", Records({{1, 4}})},
                      CorruptCase{"RecordOfLevelZero", "LevelsParameters", Records({{0, 0}})},
                      CorruptCase{
                          "RecordsWithAForeignType", "LevelsParameters",
                          R"({"$type":"Collections.List<Implementations.Gameplay.LevelParameters, Ragduel>, Ragduel",)"
                          R"("$values":[{"$type":"System.Object, System","_id":1}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

class EmptyLevelsRecordTest : public testing::SavedStateFixture {};

// An empty list counts as readable, unlike the list with one number in the suite above, which is
// set aside.
TEST_F(EmptyLevelsRecordTest, KeepsTheDefaultsAndIsNotSetAside) {
  Leave("Levels.database", IntegersTag + "[]}");
  auto levels = std::make_shared<LevelsManager>();
  levels->Construct(std::make_shared<LevelsConfig>("Levels", "LevelsParameters", LevelsDatas{}, LevelsDatas{}),
                    Database());
  levels->Initialize();
  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_EQ(levels->AvailableLevel(), 1);
  // The defaults 1 and 1 stay in memory only. The file keeps its empty list, whereas a corrupt one
  // is replaced by a record of [1,1].
  EXPECT_EQ(Saved("Levels.database"), IntegersTag + "[]}");
  // Saved() returns no value when the file does not exist, so this checks that no copy was made,
  // not that it is empty.
  EXPECT_FALSE(Saved("Levels.database.corrupt"));
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

// The three texts are the state on disk and the numbers are what must follow from it. In these
// cases `errors` counts keys that could not be read and `warnings` counts keys that were changed
// to agree with another.
struct CrossKeyCase {
  const char* name;
  std::optional<std::string> levels, records, progression;  // none: the file is absent
  int current, available, playerLevel;
  int errors, warnings;
};

class CrossKeyTest : public testing::SavedStateFixture, public ::testing::WithParamInterface<CrossKeyCase> {};

// A key damaged or lost alone must not take with it what the keys depending on it show: the
// available level is at least the highest recorded one, and the player level follows it. A key so
// reconciled is saved at once, with a warning line.
TEST_P(CrossKeyTest, ReconcilesKeysThatDependOnEachOther) {
  const auto& c = GetParam();
  if (c.levels) Leave("Levels.database", *c.levels);
  if (c.records) Leave("LevelsParameters.database", *c.records);
  if (c.progression) Leave("Progression.database", *c.progression);

  auto [levels, progression] = StartManagers(Database());

  EXPECT_EQ(levels->CurrentLevel(), c.current);
  EXPECT_EQ(levels->AvailableLevel(), c.available);
  EXPECT_EQ(progression->PlayerLevel(), c.playerLevel);
  // The file is compared as well as the memory, so a value corrected only in memory fails here.
  EXPECT_EQ(Saved("Levels.database"), testing::LevelsRecord(c.current, c.available));
  EXPECT_EQ(Saved("Progression.database"), std::to_string(c.playerLevel));
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), c.errors);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), c.warnings);
}

// In CutLevelsRecord the unreadable record falls back to (1,1) with one error, then the highest
// record, 8, raises the available level to 8 with one warning; the player level is already 8.
// PlayerLevelAhead shows that the level also moves down, from 9 to 3. In DamagedRecordsTakeNothing
// the lost records lower nothing, so there is an error but no warning.
INSTANTIATE_TEST_SUITE_P(
    Keys, CrossKeyTest,
    ::testing::Values(
        // The records keep 3 stars up to level 7 and level 8 open: a cut levels record comes back
        // as [1,8], not [1,1].
        CrossKeyCase{"CutLevelsRecord", IntegersTag + "[4,", RecordsUpTo(7), "8", 1, 8, 8, 1, 1},
        CrossKeyCase{"LostLevelsRecord", std::nullopt, RecordsUpTo(4), "5", 1, 5, 5, 0, 1},
        CrossKeyCase{"PlayerLevelBehind", testing::LevelsRecord(5, 5), RecordsUpTo(4), "3", 5, 5, 5, 0, 1},
        CrossKeyCase{"PlayerLevelDamaged", testing::LevelsRecord(5, 5), RecordsUpTo(4), "five", 5, 5, 5, 1, 1},
        CrossKeyCase{"PlayerLevelAhead", testing::LevelsRecord(3, 3), RecordsUpTo(2), "9", 3, 3, 3, 0, 1},
        CrossKeyCase{"DamagedRecordsTakeNothing", testing::LevelsRecord(6, 6), std::string("{"), "6", 6, 6, 6, 1, 0},
        CrossKeyCase{"Consistent", testing::LevelsRecord(3, 3), RecordsUpTo(2), "3", 3, 3, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::levels
