#pragma once
// LevelsManager: the level numbers and the best stars of every reached level. One shared instance
// for the run (an entry point); Initialize() reads the saved state or writes the first-start one.
//
// State: previous, current and available level (1 at start) and one LevelParameters record per
// reached level, in the order reached. Saved under the configuration's keys:
//   LevelsDatabaseKey            [current, available] (the previous level is not saved, so after a
//                                restart it equals the current one)
//   LevelsParametersDatabaseKey  every record, in list order
// Written at first start (each key when absent), by IncreaseLevel (levels record first, then the
// records) and by SetLevelParameters (records only). SelectLevel and DecreaseLevel save nothing.
// Unreadable saved state follows persistence::SavedState; a levels record with a single number, a
// level below 1, a current level above the available one, or a record with stars outside 0..3 is
// unreadable; an empty levels record keeps the defaults. After both keys are read the available
// level is raised to the highest recorded level (warned, and saved at once).
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelParameters.h"
#include "levels/LevelsConfig.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::levels {

class LevelsManager {
 public:
  void Construct(std::shared_ptr<LevelsConfig> levelsConfig,
                 std::shared_ptr<persistence::DatabaseManager> databaseManager);
  void Initialize();

  std::int32_t PreviousLevel() const { return _previousLevel; }
  std::int32_t CurrentLevel() const { return _currentLevel; }
  std::int32_t AvailableLevel() const { return _availableLevel; }

  bool ContainLevelParameters(std::int32_t id) const { return GetLevelParameters(id) != nullptr; }
  // The first record of that level, or null.
  std::shared_ptr<LevelParameters> GetLevelParameters(std::int32_t id) const;
  std::shared_ptr<LevelParameters> GetPreviousLevelParameters() const { return GetLevelParameters(_previousLevel); }
  std::shared_ptr<LevelParameters> GetCurrentLevelParameters() const { return GetLevelParameters(_currentLevel); }
  // Sets the stars of an existing record (also to fewer) and saves the records; ignores a level
  // without a record.
  void SetLevelParameters(std::int32_t id, std::int32_t starsCount);
  void SetPreviousLevelParameters(std::int32_t startsCount) { SetLevelParameters(_previousLevel, startsCount); }
  void SetCurrentLevelParameters(std::int32_t startsCount) { SetLevelParameters(_currentLevel, startsCount); }

  std::int32_t GetBasicsLevelsCount() const { return _levelsConfig->BasicsLevelsCount(); }
  std::int32_t GetLoopsLevelsCount() const { return _levelsConfig->LoopsLevelsCount(); }
  // None for a level that neither table covers.
  std::shared_ptr<const LevelData> GetLeveData(std::int32_t id) const { return _levelsConfig->GetLevelData(id); }
  std::shared_ptr<const LevelData> GetPreviousLevelData() const { return GetLeveData(_previousLevel); }
  std::shared_ptr<const LevelData> GetCurrentLevelData() const { return GetLeveData(_currentLevel); }

  // Makes `id` the current level (the old one becomes the previous level) unless it already is;
  // not checked against the available level; saves nothing. Returns the current level's data.
  std::shared_ptr<const LevelData> SelectLevel(std::int32_t id);
  // A won fight on the current level: keeps the better stars, moves on one level, opens it when
  // it is new. Saves both keys when a level opened or the stars improved, else nothing.
  void IncreaseLevel(std::int32_t starsCount);
  // One level back, without a lower bound; saves nothing.
  void DecreaseLevel();

  const std::vector<std::shared_ptr<LevelParameters>>& LevelsParameters() const { return _levelsParameters; }

 private:
  void SaveLevels();
  void SaveLevelsParameters();

  std::shared_ptr<LevelsConfig> _levelsConfig;
  std::shared_ptr<persistence::DatabaseManager> _databaseManager;
  std::int32_t _previousLevel = 1;
  std::int32_t _currentLevel = 1;
  std::int32_t _availableLevel = 1;
  std::vector<std::shared_ptr<LevelParameters>> _levelsParameters;
};

}  // namespace ragduel::levels
