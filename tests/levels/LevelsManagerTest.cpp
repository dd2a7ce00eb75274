/*
 * Exercises the levels state through wins, selections and restarts, and the mapping from a level
 * number to its data. Most tests write saved files, start a LevelsManager over them, act on it,
 * then compare both its memory and the files. Selecting a level changes memory only, while a win
 * is saved when it improves a record or opens a level. The loop tests need no store and ask a
 * LevelsConfig directly.
 */
#include <gtest/gtest.h>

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

using Records = std::vector<std::pair<int, int>>;  // (level, stars)

// Only the name is set, which is enough for a test to tell which table entry it was given.
std::shared_ptr<const LevelData> Level(std::string name) {
  auto data = std::make_shared<LevelData>();
  data->SetName(std::move(name));
  return data;
}

// `basics` levels 1..basics named "Basic n"; loop entries at `loops` named "Loop p".
std::shared_ptr<LevelsConfig> Config(int basics, const std::vector<int>& loops) {
  // Basic levels are numbered from 1 but loop positions from 0. A position not listed in `loops`
  // stays a gap in the table.
  LevelsDatas basic, loop;
  for (int n = 1; n <= basics; ++n) basic[n] = Level("Basic " + std::to_string(n));
  for (int p : loops) loop[p] = Level("Loop " + std::to_string(p));
  return std::make_shared<LevelsConfig>("Levels", "LevelsParameters", std::move(basic), std::move(loop));
}

std::string RecordsText(const Records& records) {
  std::vector<std::shared_ptr<LevelParameters>> list;
  for (auto [id, stars] : records) list.push_back(std::make_shared<LevelParameters>(id, stars));
  return attributes::SaveWriter::Objects(attributes::ListTags::LevelParameters, list);
}

// Keeps the manager's own order, so comparing the result also checks the order of the records.
Records InMemory(const LevelsManager& levels) {
  Records records;
  for (const auto& record : levels.LevelsParameters()) records.emplace_back(record->Id(), record->StarsCount());
  return records;
}

class LevelsManagerTest : public testing::SavedStateFixture {
 protected:
  // Initialize() reads the saved files, so a test must call Leave() before Start(). The default of
  // ten basic levels leaves room to move on after each win used here.
  std::shared_ptr<LevelsManager> Start(std::shared_ptr<LevelsConfig> config = Config(10, {})) {
    auto levels = std::make_shared<LevelsManager>();
    levels->Construct(std::move(config), Database());
    levels->Initialize();
    return levels;
  }
};

// The fields up to `stars` set up the win and the rest are expected afterwards. `savedRecords` is
// used only together with `savedLevels`. `saves` tells whether the win must reach the disk.
struct IncreaseCase {
  const char* name;
  std::optional<std::pair<int, int>> savedLevels;  // (current, available); none: a first start
  Records savedRecords;
  std::optional<int> selected;
  int stars;
  int previous, current, available;
  Records records;
  bool saves;
};

class IncreaseLevelTest : public LevelsManagerTest, public ::testing::WithParamInterface<IncreaseCase> {};

TEST_P(IncreaseLevelTest, KeepsTheBestStarsMovesOnAndSavesOnlyWhenSomethingLasting) {
  const auto& c = GetParam();
  if (c.savedLevels) {
    Leave("Levels.database", testing::LevelsRecord(c.savedLevels->first, c.savedLevels->second));
    Leave("LevelsParameters.database", RecordsText(c.savedRecords));
  }
  auto levels = Start();
  // Taken after Start(), because a first start writes its own defaults. A win that saves nothing
  // must leave exactly these texts.
  const auto levelsBefore = Saved("Levels.database");
  const auto recordsBefore = Saved("LevelsParameters.database");
  if (c.savedLevels) {
    // After a restart the previous level is the current one.
    EXPECT_EQ(levels->PreviousLevel(), c.savedLevels->first);
    EXPECT_EQ(levels->CurrentLevel(), c.savedLevels->first);
    EXPECT_EQ(levels->AvailableLevel(), c.savedLevels->second);
  }
  // Stands for replaying an earlier level. It moves the current level away from the saved one
  // before the win.
  if (c.selected) levels->SelectLevel(*c.selected);

  levels->IncreaseLevel(c.stars);

  EXPECT_EQ(levels->PreviousLevel(), c.previous);
  EXPECT_EQ(levels->CurrentLevel(), c.current);
  EXPECT_EQ(levels->AvailableLevel(), c.available);
  EXPECT_EQ(InMemory(*levels), c.records);
  if (c.saves) {
    EXPECT_EQ(Saved("Levels.database"), testing::LevelsRecord(c.current, c.available));
    EXPECT_EQ(Saved("LevelsParameters.database"), RecordsText(c.records));
  } else {
    EXPECT_EQ(Saved("Levels.database"), levelsBefore);
    EXPECT_EQ(Saved("LevelsParameters.database"), recordsBefore);
  }
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

// ReplayWithMoreStars starts at (3,3) and replays level 1 with 3 stars: its record rises from 2 to
// 3, the current level becomes 2 and the available level stays 3. With 1 star the record keeps its
// 2 and nothing is written, although the current level in memory still moves to 2. In the last
// case the win adds two records, (2,0) for the level won and (3,0) for the one it opens.
INSTANTIATE_TEST_SUITE_P(
    Wins, IncreaseLevelTest,
    ::testing::Values(
        IncreaseCase{"FirstWinOpensTheNextLevel", {}, {}, {}, 2, 1, 2, 2, {{1, 2}, {2, 0}}, true},
        IncreaseCase{
            "ReplayWithFewerStars", {{3, 3}}, {{1, 2}, {2, 1}, {3, 0}}, 1, 1, 1, 2, 3, {{1, 2}, {2, 1}, {3, 0}}, false},
        IncreaseCase{
            "ReplayWithMoreStars", {{3, 3}}, {{1, 2}, {2, 1}, {3, 0}}, 1, 3, 1, 2, 3, {{1, 3}, {2, 1}, {3, 0}}, true},
        IncreaseCase{"EqualStarsOnAnOpenLevel",
                     {{2, 3}},
                     {{1, 2}, {2, 1}, {3, 0}},
                     {},
                     1,
                     2,
                     3,
                     3,
                     {{1, 2}, {2, 1}, {3, 0}},
                     false},
        // A save that lacks the current level's record (edited, or from two runs) must not fail.
        IncreaseCase{
            "WonLevelWithoutARecordGetsOne", {{2, 2}}, {{1, 3}}, {}, 0, 2, 3, 3, {{1, 3}, {2, 0}, {3, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsManagerTest, SelectingTheCurrentLevelAgainKeepsThePreviousLevel) {
  auto levels = Start();
  // Level 4 is above the available level, 1 on a first start, and SelectLevel() accepts it all the
  // same.
  EXPECT_EQ(levels->SelectLevel(4)->Name(), "Basic 4");
  // If this second call also stored the current level as the previous one, the previous level
  // would become 4 instead of staying 1.
  levels->SelectLevel(4);
  EXPECT_EQ(levels->PreviousLevel(), 1);
  EXPECT_EQ(levels->CurrentLevel(), 4);
  EXPECT_EQ(Saved("Levels.database"), testing::LevelsRecord(1, 1)) << "selecting saves nothing";
}

TEST_F(LevelsManagerTest, PlayerLevelFollowsTheAvailableLevelOnceAndNeverFalls) {
  auto levels = Start();
  auto progression = std::make_shared<ProgressionManager>();
  progression->Construct(Database(), levels);
  progression->Initialize();
  EXPECT_EQ(Saved("Progression.database"), "1");
  std::vector<int> raised;
  progression->OnPlayerLevelChanged.Subscribe([&](std::int32_t level) { raised.push_back(level); });

  // The win comes first because the progression manager takes its level from the available level,
  // which this raises to 2. The second progression call then finds nothing to raise and must not
  // fire the event again.
  levels->IncreaseLevel(2);
  progression->IncreaseLevel();
  progression->IncreaseLevel();
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(Saved("Progression.database"), "2");

  // Replaying level 1 and winning it leaves the player level where it is.
  levels->SelectLevel(1);
  // Three stars beat the earlier two, so the record improves, but the available level stays 2 and
  // the player level has nothing to follow.
  levels->IncreaseLevel(3);
  progression->IncreaseLevel();
  EXPECT_EQ(progression->PlayerLevel(), 2);
  EXPECT_EQ(raised.size(), 1u);
}

struct LoopCase {
  int level;
  const char* expected;  // null: no level data
};

class LoopLevelTest : public ::testing::TestWithParam<LoopCase> {};

// Ten basic levels and a loop table of five: positions come from the number of basic levels, so
// level 16 is position 6 (missing), not 16 % 5.
TEST_P(LoopLevelTest, MapsByTheNumberOfBasicLevels) {
  auto config = Config(10, {0, 1, 2, 3, 4});
  auto data = config->GetLevelData(GetParam().level);
  if (GetParam().expected) {
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name(), GetParam().expected);
  } else {
    EXPECT_FALSE(data) << data->Name();
  }
}

// Level 14 gives 14 % 10 = 4, which exists, while 15 gives 5, which does not. Level 20 gives
// position 0, but level 10 is still a basic level.
INSTANTIATE_TEST_SUITE_P(Levels, LoopLevelTest,
                         ::testing::Values(LoopCase{1, "Basic 1"}, LoopCase{10, "Basic 10"}, LoopCase{11, "Loop 1"},
                                           LoopCase{14, "Loop 4"}, LoopCase{15, nullptr}, LoopCase{16, nullptr},
                                           LoopCase{20, "Loop 0"}, LoopCase{21, "Loop 1"}, LoopCase{-3, nullptr}),
                         [](const auto& info) {
                           // gtest allows no minus sign in a test name, so -3 becomes
                           // "LevelMinus3".
                           return "Level" + std::string(info.param.level < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.level));
                         });

// Positions 0 and 1 are both in the loop table, so a null result comes from having no basic levels
// and not from a gap. There is no count to take a remainder by.
TEST(LevelsConfigTest, WithoutBasicLevelsNoLevelMaps) {
  auto config = Config(0, {0, 1});
  EXPECT_FALSE(config->GetLevelData(0));
  EXPECT_FALSE(config->GetLevelData(1));
}

}  // namespace
}  // namespace ragduel::levels
