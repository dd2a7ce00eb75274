/*
 * Looks up the authored data of a level number and reads the tables behind that lookup from
 * content. The numbering is checked once, while reading, so GetLevelData only searches and reports
 * an uncovered level as null.
 */
#include "levels/LevelsConfig.h"

#include "persistence/DatabaseManager.h"

namespace ragduel::levels {

std::shared_ptr<const LevelData> LevelsConfig::GetLevelData(std::int32_t id) const {
  // A basic entry wins over the cycle: with basic levels 1..10, level 10 is found here although
  // its remainder is 0.
  if (auto basic = _basicsLevelsDatas.find(id); basic != _basicsLevelsDatas.end()) return basic->second;
  const std::int32_t basics = BasicsLevelsCount();
  if (basics == 0) return nullptr;
  const std::int32_t position = id - (id / basics) * basics;
  if (auto loop = _loopsLevelsDatas.find(position); loop != _loopsLevelsDatas.end()) return loop->second;
  return nullptr;
}

namespace {

void ReadDatabaseKey(engine::json::ContentReader& r, std::string_view name, std::string& key) {
  r.Field(name, key);
  // Checked only after a successful read, and inside Within so that the error names the member.
  if (!r.Failed() && !persistence::DatabaseManager::IsPlainKey(key))
    r.Within(name, r.Node()[std::string(name)], [&] { r.Expected("a plain file name (no '/', not empty)"); });
}

}  // namespace

void LevelsConfig::ReadContent(engine::json::ContentReader& r, LevelsConfig& config) {
  ReadDatabaseKey(r, "_levelsDatabaseKey", config._levelsDatabaseKey);
  ReadDatabaseKey(r, "_levelsParametersDatabaseKey", config._levelsParametersDatabaseKey);
  r.Field("_basicsLevelsDatas", config._basicsLevelsDatas);
  r.Field("_loopsLevelsDatas", config._loopsLevelsDatas);
  // The checks below need both tables read in full.
  if (r.Failed()) return;

  if (config._basicsLevelsDatas.empty())
    return r.ExpectedOfMember("_basicsLevelsDatas", "at least one level");
  // The map is sorted, so its first key is the smallest and stands for the rest.
  if (const auto first = config._basicsLevelsDatas.begin()->first; first < 1)
    return r.Within("_basicsLevelsDatas", r.Node()["_basicsLevelsDatas"],
                    [&] { r.Fail("level numbers start at 1, got " + std::to_string(first)); });
  // At least 1 here, because an empty table was refused above; with 10 basic levels, position 9
  // passes and 10 fails.
  const std::int32_t basics = config.BasicsLevelsCount();
  for (const auto& [position, data] : config._loopsLevelsDatas)
    if (position < 0 || position >= basics)
      return r.Within("_loopsLevelsDatas", r.Node()["_loopsLevelsDatas"], [&] {
        r.Fail("loop position " + std::to_string(position) + " is outside 0.." + std::to_string(basics - 1) +
               " (the number of basic levels is " + std::to_string(basics) + ")");
      });
}

void LevelData::ReadContent(engine::json::ContentReader& r, LevelData& data) {
  r.Field("_name", data._name);
  r.OptionalField("_playerData", data._playerData);
  r.OptionalField("_enemyData", data._enemyData);
  r.OptionalField("_loadingData", data._loadingData);
}

}  // namespace ragduel::levels
