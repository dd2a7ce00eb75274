#include "levels/LevelsManager.h"

#include <string>

#include "attributes/SaveFormat.h"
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
  // Level numbers count from 1; anything else could only come from an edited or damaged file.
  for (std::size_t i = 0; i < levels.Value().size() && i < 2; ++i)
    if (levels.Value()[i] < 1)
      return engine::Error{source + ": $values[" + std::to_string(i) + "]: expected a level number of 1 or more, got " +
                           std::to_string(levels.Value()[i])};
  return levels;
}

engine::Result<Records> ReadRecords(std::string_view text, const std::string& source) {
  auto records = SaveReader::Objects<LevelParameters>(text, attributes::ListTags::LevelParameters, source);
  if (records)
    for (std::size_t i = 0; i < records.Value().size(); ++i)
      if (!records.Value()[i])
        return engine::Error{source + ": $values[" + std::to_string(i) +
                             "]: expected a LevelParameters object, got null"};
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
