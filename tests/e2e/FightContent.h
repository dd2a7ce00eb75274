#pragma once
// The game's content made for the scripted fights of the end-to-end tests: level 1's opponent
// falls to the first blow and decides slowly, and house ads are always filled.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace ragduel::testing {

inline nlohmann::ordered_json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::ordered_json::parse(in);
}

inline void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& json) {
  std::ofstream(file, std::ios::trunc) << json.dump(2);
}

enum class FirstScene { Lobby, LevelOneFight };

// Copies the content to `content` and changes it; returns the names of levels 1 and 2.
// LevelOneFight: the game opens on level 1's fight instead of the lobby, so a script plays the
// fight itself.
inline std::pair<std::string, std::string> WriteFirstFightContent(const std::filesystem::path& content,
                                                                  FirstScene first) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(RAGDUEL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  nlohmann::ordered_json levels = ReadJson(content / "levels.json");
  for (auto& attribute : levels["_basicsLevelsDatas"]["1"]["_enemyData"]["_attributes"]["CharacteristicsTag"]) {
    const std::string type = attribute["$type"];
    if (type == "HealthAttribute") attribute["_value"] = attribute["_maxValue"] = 1.0;
    if (type == "AiAggressionAttribute" || type == "AiActivityAttribute") attribute["_value"] = 200;
  }
  WriteJson(content / "levels.json", levels);
  if (first == FirstScene::LevelOneFight) {
    nlohmann::ordered_json loading = ReadJson(content / "loading.json");
    loading["_initialLoadingData"] = levels["_basicsLevelsDatas"]["1"]["_loadingData"];
    WriteJson(content / "loading.json", loading);
  }
  nlohmann::ordered_json ads = ReadJson(content / "advertisements.json");
  ads["_houseAds"]["_fillRate"] = 1.0;
  ads["_houseAds"]["_adSeconds"] = 3.0;
  WriteJson(content / "advertisements.json", ads);
  return {levels["_basicsLevelsDatas"]["1"]["_name"], levels["_basicsLevelsDatas"]["2"]["_name"]};
}

}  // namespace ragduel::testing
