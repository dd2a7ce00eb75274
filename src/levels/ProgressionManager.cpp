/*
 * Keeps one integer, the player level, in step with the levels manager's available level and
 * stores it in the database. Initialize reads the saved value or creates it, then reconciles it
 * with the available level; IncreaseLevel later raises it, tells listeners and saves. Construct
 * has to run first, because both use the two managers without a null check.
 */
#include "levels/ProgressionManager.h"

#include "attributes/SaveFormat.h"
#include "engine/core/Log.h"
#include "persistence/SavedState.h"

namespace ragduel::levels {

void ProgressionManager::Construct(std::shared_ptr<persistence::DatabaseManager> databaseManager,
                                   std::shared_ptr<LevelsManager> levelsManager) {
  _databaseManager = std::move(databaseManager);
  _levelsManager = std::move(levelsManager);
}

namespace {

// A parse error passes through unchanged; a parsed 0 or -3 becomes an error too, so a level below
// 1 never leaves here as a value.
engine::Result<std::int32_t> ReadPlayerLevel(std::string_view text, const std::string& source) {
  auto level = attributes::SaveReader::Integer(text, source);
  if (level && level.Value() < 1)
    return engine::Error{source + ": expected a player level of 1 or more, got " + std::to_string(level.Value())};
  return level;
}

}  // namespace

void ProgressionManager::Initialize() {
  if (auto saved =
          persistence::SavedState::Read<std::int32_t>(*_databaseManager, ProgressionDatabaseKey, ReadPlayerLevel))
    _playerLevel = *saved;
  else
    Save();
  // The player level follows the available level; a save damaged or cut between the two keys
  // leaves them apart, and the levels (whose records vouch for them) win.
  if (const std::int32_t available = _levelsManager->AvailableLevel(); _playerLevel != available) {
    engine::Log::Warning("save", "Saved player level " + std::to_string(_playerLevel) +
                                     " does not follow the available level " + std::to_string(available) +
                                     "; it becomes " + std::to_string(available) + " and is saved so");
    // Unlike IncreaseLevel, this can also lower the level, and it does not raise
    // OnPlayerLevelChanged.
    _playerLevel = available;
    Save();
  }
}

void ProgressionManager::IncreaseLevel() {
  const std::int32_t target = _levelsManager->AvailableLevel();
  // Repeated calls neither raise the event nor write. From level 3 with 5 available, the level
  // goes to 5 in a single event.
  if (_playerLevel >= target) return;
  _playerLevel = target;
  OnPlayerLevelChanged(target);
  Save();
}

void ProgressionManager::Save() {
  _databaseManager->Receive(ProgressionDatabaseKey, attributes::SaveWriter::Integer(_playerLevel));
}

}  // namespace ragduel::levels
