// A first start played end to end by the scripted player (scripts/first_fight.script): the
// tutorial, a won first level, the rewarded ad's bonus and the way on to level 2. The content is
// the game's own with level 1's opponent at 1 health (deciding slowly) and house ads always
// filled; then the analytics lines must tell the same story as the saves the script checked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/FightContent.h"
#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

TEST(FirstFight, TutorialWinAdBonusAndTheNextLevelAsTheSavesAndAnalyticsTellIt) {
  engine::TemporaryDirectory folder("ragduel-first-fight");
  const fs::path content = folder.Path() / "content";
  const fs::path data = folder.Path() / "data";
  const auto [first, second] = WriteFirstFightContent(content, FirstScene::LevelOneFight);
  const std::string script = std::string(RAGDUEL_SOURCE_DIR) + "/tests/e2e/scripts/first_fight.script";
  auto run = RunProcess(RAGDUEL_GAME, {"--headless", "--data-dir", data.string(), "--content-dir", content.string(),
                                       "--play-script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  std::vector<ordered_json> events;
  std::ifstream lines(data / "analytics.jsonl");
  for (std::string line; std::getline(lines, line);) {
    ordered_json event = ordered_json::parse(line);
    event.erase("time");
    events.push_back(event);
  }
  const auto level = [](const char* name, int number, const std::string& levelName) {
    return ordered_json{
        {"name", name},
        {"parameters",
         {{"level_number", number}, {"level_name", levelName}, {"level_count", number}, {"level_loop", 1}}}};
  };
  ordered_json finish = level("level_finish", 1, first);
  finish["parameters"]["result"] = "win";
  const std::vector<ordered_json> expected{
      level("level_start", 1, first),
      finish,
      {{"name", "video_ads_watch"},
       {"parameters", {{"ad_type", "rewarded"}, {"placement", "reward button"}, {"result", "watched"}}}},
      level("level_start", 2, second),
  };
  ASSERT_EQ(events.size(), expected.size()) << run.err;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(events[i].dump(), expected[i].dump()) << i;
}

}  // namespace
}  // namespace ragduel::testing
