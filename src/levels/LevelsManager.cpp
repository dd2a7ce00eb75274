#include "levels/LevelsManager.h"

#include <algorithm>
#include <string>

#include "attributes/SaveFormat.h"
#include "engine/core/Log.h"
#include "persistence/SavedState.h"

namespace ragduel::levels {

namespace {

using attributes::SaveReader;
using attributes::SaveWriter;
using persistence::SavedState;
using Records = std::vector<std::shared_ptr<LevelParameters>>;

engine::Result<std::vector<std::int32_t>> ReadLevels(std::string_view text, const std::string& source) {
  auto levels = SaveReader::Integers(text, source);
  if (!levels) return levels;
  if (levels.Value().size() == 1)
    return engine::Error{source + ": $values: expected two integers (current level, available level), got one"};
  // Level numbers count from 1, and the current level is one the player could choose; anything
  // else could only come from an edited or damaged file.
  const auto& read = levels.Value();
  for (std::size_t i = 0; i < read.size() && i < 2; ++i)
    if (read[i] < 1)
      return engine::Error{source + ": $values[" + std::to_string(i) + "]: expected a level number of 1 or more, got " +
                           std::to_string(read[i])};
  if (read.size() >= 2 && read[0] > read[1])
    return engine::Error{source + ": $values[0]: expected a current level no higher than the available level " +
                         std::to_string(read[1]) + ", got " + std::to_string(read[0])};
  return levels;
}

engine::Result<Records> ReadRecords(std::string_view text, const std::string& source) {
  auto records = SaveReader::Objects<LevelParameters>(text, attributes::ListTags::LevelParameters, source);
  if (!records) return records;
  for (std::size_t i = 0; i < records.Value().size(); ++i) {
    const std::string place = source + ": $values[" + std::to_string(i) + "]";
    const auto& record = records.Value()[i];
    if (!record) return engine::Error{place + ": expected a LevelParameters object, got null"};
    if (record->Id() < 1)
      return engine::Error{place + "._id: expected a level number of 1 or more, got " + std::to_string(record->Id())};
    if (record->StarsCount() < 0 || record->StarsCount() > LevelParameters::MaxStarsCount)
      return engine::Error{place + "._starsCount: expected 0 to " + std::to_string(LevelParameters::MaxStarsCount) +
                           " stars, got " + std::to_string(record->StarsCount())};
  }
  return records;
}

// One level on or back, stopping at the ends of the integer range instead of overflowing.
std::int32_t Step(std::int32_t level, std::int32_t by) {
  std::int32_t next = level;
  return __builtin_add_overflow(level, by, &next) ? level : next;
}

}  // namespace

void LevelsManager::Construct(std::shared_ptr<LevelsConfig> levelsConfig,
                              std::shared_ptr<persistence::DatabaseManager> databaseManager) {
  _levelsConfig = std::move(levelsConfig);
  _databaseManager = std::move(databaseManager);
}

void LevelsManager::Initialize() {
  _previousLevel = _currentLevel = _availableLevel = 1;

  if (auto levels = SavedState::Read<std::vector<std::int32_t>>(*_databaseManager, _levelsConfig->LevelsDatabaseKey(),
                                                                ReadLevels)) {
    if (!levels->empty()) {
      _previousLevel = _currentLevel = (*levels)[0];
      _availableLevel = (*levels)[1];
    }
  } else {
    SaveLevels();
  }

  if (auto records =
          SavedState::Read<Records>(*_databaseManager, _levelsConfig->LevelsParametersDatabaseKey(), ReadRecords)) {
    _levelsParameters.insert(_levelsParameters.end(), records->begin(), records->end());
  } else {
    _levelsParameters.push_back(std::make_shared<LevelParameters>(_availableLevel, 0));
    SaveLevelsParameters();
  }

  // A record exists only for a level that opened, so the available level is at least the highest
  // one recorded; a damaged or lost levels record must not close what the records show was won.
  std::int32_t highest = _availableLevel;
  for (const auto& record : _levelsParameters) highest = std::max(highest, record->Id());
  if (highest > _availableLevel) {
    engine::Log::Warning("save", "Saved available level " + std::to_string(_availableLevel) + " is below level " +
                                     std::to_string(highest) + " recorded in \"" +
                                     _levelsConfig->LevelsParametersDatabaseKey() + "\"; it becomes " +
                                     std::to_string(highest) + " and is saved so");
    _availableLevel = highest;
    SaveLevels();
  }
}

std::shared_ptr<LevelParameters> LevelsManager::GetLevelParameters(std::int32_t id) const {
  for (const auto& record : _levelsParameters)
    if (record->Id() == id) return record;
  return nullptr;
}

void LevelsManager::SetLevelParameters(std::int32_t id, std::int32_t starsCount) {
  auto record = GetLevelParameters(id);
  if (!record) return;
  record->SetStarsCount(starsCount);
  SaveLevelsParameters();
}

std::shared_ptr<const LevelData> LevelsManager::SelectLevel(std::int32_t id) {
  if (id != _currentLevel) {
    _previousLevel = _currentLevel;
    _currentLevel = id;
  }
  return GetCurrentLevelData();
}

void LevelsManager::IncreaseLevel(std::int32_t starsCount) {
  auto record = GetCurrentLevelParameters();
  bool starsImproved = false;
  if (!record) {
    // Every level gets its record when it opens; a save edited by hand or mixed from two runs can
    // still lack it. The won fight then opens the record instead of dereferencing nothing.
    record = std::make_shared<LevelParameters>(_currentLevel, 0);
    _levelsParameters.push_back(record);
    starsImproved = true;
  }
  if (record->StarsCount() < starsCount) {
    record->SetStarsCount(starsCount);
    starsImproved = true;
  }

  _previousLevel = _currentLevel;
  _currentLevel = Step(_currentLevel, +1);

  if (_availableLevel < _currentLevel) {
    _availableLevel = _currentLevel;
    _levelsParameters.push_back(std::make_shared<LevelParameters>(_currentLevel, 0));
  } else if (!starsImproved) {
    // The advanced current level lives in memory only, until the next save.
    return;
  }
  SaveLevels();
  SaveLevelsParameters();
}

void LevelsManager::DecreaseLevel() {
  _previousLevel = _currentLevel;
  _currentLevel = Step(_currentLevel, -1);
}

void LevelsManager::SaveLevels() {
  _databaseManager->Receive(_levelsConfig->LevelsDatabaseKey(), SaveWriter::Integers({_currentLevel, _availableLevel}));
}

void LevelsManager::SaveLevelsParameters() {
  _databaseManager->Receive(_levelsConfig->LevelsParametersDatabaseKey(),
                            SaveWriter::Objects(attributes::ListTags::LevelParameters, _levelsParameters));
}

}  // namespace ragduel::levels
