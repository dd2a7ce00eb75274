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

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

ordered_json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return ordered_json::parse(in);
}

void WriteJson(const fs::path& file, const ordered_json& json) { std::ofstream(file, std::ios::trunc) << json.dump(2); }

// The game's content with an opponent that falls to the first blow on level 1; returns the names of
// levels 1 and 2.
std::pair<std::string, std::string> WriteFirstFightContent(const fs::path& content) {
  fs::copy(fs::path(RAGDUEL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  ordered_json levels = ReadJson(content / "levels.json");
  for (ordered_json& attribute : levels["_basicsLevelsDatas"]["1"]["_enemyData"]["_attributes"]["CharacteristicsTag"]) {
    const std::string type = attribute["$type"];
    if (type == "HealthAttribute") attribute["_value"] = attribute["_maxValue"] = 1.0;
    if (type == "AiAggressionAttribute" || type == "AiActivityAttribute") attribute["_value"] = 200;
  }
  WriteJson(content / "levels.json", levels);
  ordered_json ads = ReadJson(content / "advertisements.json");
  ads["_houseAds"]["_fillRate"] = 1.0;
  ads["_houseAds"]["_adSeconds"] = 3.0;
  WriteJson(content / "advertisements.json", ads);
  return {levels["_basicsLevelsDatas"]["1"]["_name"], levels["_basicsLevelsDatas"]["2"]["_name"]};
}

TEST(FirstFight, TutorialWinAdBonusAndTheNextLevelAsTheSavesAndAnalyticsTellIt) {
  engine::TemporaryDirectory folder("ragduel-first-fight");
  const fs::path content = folder.Path() / "content";
  const fs::path data = folder.Path() / "data";
  const auto [first, second] = WriteFirstFightContent(content);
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
