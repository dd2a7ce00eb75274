// The whole game loop played by the scripted player (scripts/game_loop.script) from an empty data
// directory: the lobby, level 1 won, an axe bought and equipped, level 2 fought holding it, back
// to the lobby. The script checks the screens against the saves as it goes; here the analytics
// must tell the same story, and the saves must outlast the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/FightContent.h"
#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

TEST(GameLoop, LobbyWinShopEquipAndTheNextFightWearingTheBoughtPiece) {
  engine::TemporaryDirectory folder("ragduel-game-loop");
  const fs::path content = folder.Path() / "content";
  const fs::path data = folder.Path() / "data";
  const auto [first, second] = WriteFirstFightContent(content, FirstScene::Lobby);
  const std::string script = std::string(RAGDUEL_SOURCE_DIR) + "/tests/e2e/scripts/game_loop.script";
  auto run = RunProcess(RAGDUEL_GAME, {"--headless", "--data-dir", data.string(), "--content-dir", content.string(),
                                       "--play-script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  std::vector<std::string> events;
  std::ifstream lines(data / "analytics.jsonl");
  for (std::string line; std::getline(lines, line);) {
    const ordered_json event = ordered_json::parse(line);
    std::string told = event["name"].get<std::string>();
    if (event["parameters"].contains("level_number")) told += " " + event["parameters"]["level_number"].dump();
    if (event["parameters"].contains("result")) told += " " + event["parameters"]["result"].get<std::string>();
    events.push_back(told);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"level_start 1", "level_finish 1 win", "level_start 2"})) << run.err;

  // What the saves held at the end, as the next start reads them: the coins less the axe's
  // price, the axe owned once, in the right hand beside the default shield.
  const ordered_json inventory = ReadJson(data / "Inventory.database");
  std::map<std::string, int> owned;
  for (const auto& item : inventory["$values"]) owned[item["_id"]] = item["_amount"];
  EXPECT_EQ(owned["Coins"], 200 + 300 - 120);
  EXPECT_EQ(owned["axe_01"], 1);
  const ordered_json equipments = ReadJson(data / "Equipments.database");
  std::map<std::string, std::string> worn;
  for (const auto& slot : equipments["$values"]) worn[slot["$type"]] = slot["_value"];
  EXPECT_EQ(worn["Implementations.Fundamentals.RightWeaponAttribute, Ragduel"], "axe_01");
  EXPECT_EQ(worn["Implementations.Fundamentals.LeftWeaponAttribute, Ragduel"], "shield_01");
  EXPECT_EQ(ReadJson(data / "Progression.database"), 2) << "level 2 is the one to play";
}

}  // namespace
}  // namespace ragduel::testing
