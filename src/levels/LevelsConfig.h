#pragma once
// LevelsConfig: the authored level tables and the database keys of the levels' saved state.
//   _basicsLevelsDatas  level number (1 or more) -> LevelData: the authored levels
//   _loopsLevelsDatas   position in the cycle -> LevelData: replayed after the basic levels
// GetLevelData(id): the basic entry for id if there is one; otherwise the loop entry at
// id - (id / B) * B (B = number of basic levels, / truncating toward zero: the remainder by the
// number of basic levels, not by the number of loop levels), or none. With basic levels 1..10,
// level 11 plays loop entry 1, level 20 entry 0, level 21 entry 1 again; a full loop table has the
// positions 0..B-1. Without basic levels nothing maps (no division by zero).
// Content is checked when read: database keys are plain file names, basic level numbers are 1 or
// more, and every loop position is within 0..B-1 (a position outside it could never be played).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/json/ContentReader.h"
#include "levels/LevelData.h"

namespace ragduel::levels {

using LevelsDatas = std::map<std::int32_t, std::shared_ptr<const LevelData>>;

class LevelsConfig {
 public:
  LevelsConfig() = default;
  LevelsConfig(std::string levelsDatabaseKey, std::string levelsParametersDatabaseKey, LevelsDatas basicsLevelsDatas,
               LevelsDatas loopsLevelsDatas)
      : _levelsDatabaseKey(std::move(levelsDatabaseKey)),
        _levelsParametersDatabaseKey(std::move(levelsParametersDatabaseKey)),
        _basicsLevelsDatas(std::move(basicsLevelsDatas)),
        _loopsLevelsDatas(std::move(loopsLevelsDatas)) {}

  const std::string& LevelsDatabaseKey() const { return _levelsDatabaseKey; }
  const std::string& LevelsParametersDatabaseKey() const { return _levelsParametersDatabaseKey; }
  std::int32_t BasicsLevelsCount() const { return static_cast<std::int32_t>(_basicsLevelsDatas.size()); }
  std::int32_t LoopsLevelsCount() const { return static_cast<std::int32_t>(_loopsLevelsDatas.size()); }

  // None when neither table covers the level.
  std::shared_ptr<const LevelData> GetLevelData(std::int32_t id) const;

  static void ReadContent(engine::json::ContentReader& r, LevelsConfig& config);

 private:
  std::string _levelsDatabaseKey;
  std::string _levelsParametersDatabaseKey;
  LevelsDatas _basicsLevelsDatas;
  LevelsDatas _loopsLevelsDatas;
};

[[maybe_unused]] inline const bool LevelsConfigRegistered =
    engine::json::ContentTypes::Register<LevelsConfig>("LevelsConfig", &LevelsConfig::ReadContent);

}  // namespace ragduel::levels

namespace ragduel::engine::json {

// Tables keyed by an integer written as the member name: {"1": {...}, "2": {...}}. Each value is a
// record of T read in place (no "$type"). A key must be a plain decimal integer, and two keys may
// not name one number ("1" and "01").
template <class T>
struct ContentValue<std::map<std::int32_t, std::shared_ptr<const T>>> {
  static void Read(ContentReader& r, std::map<std::int32_t, std::shared_ptr<const T>>& out) {
    if (!r.Node().is_object()) return r.Expected("an object keyed by integers");
    std::map<std::int32_t, std::shared_ptr<const T>> values;
    for (const auto& [key, member] : r.Node().items()) {
      r.Within(key, member, [&] {
        std::int32_t number = 0;
        if (!ParseKey(key, number)) return r.Fail("expected an integer as the key, got \"" + key + "\"");
        if (values.contains(number)) return r.Fail("the number " + std::to_string(number) + " is given twice");
        auto value = std::make_shared<T>();
        r.Read(*value);
        values.emplace(number, std::move(value));
      });
    }
    if (!r.Failed()) out = std::move(values);
  }

  static bool ParseKey(const std::string& key, std::int32_t& number) {
    if (key.empty() || key.size() > 11) return false;
    std::size_t start = key[0] == '-' ? 1 : 0;
    if (start == key.size()) return false;
    for (std::size_t i = start; i < key.size(); ++i)
      if (key[i] < '0' || key[i] > '9') return false;
    const long long value = std::stoll(key);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return false;
    number = static_cast<std::int32_t>(value);
    return true;
  }
};

}  // namespace ragduel::engine::json
