#include "levels/ProgressionManager.h"

#include "attributes/SaveFormat.h"
#include "persistence/SavedState.h"

namespace ragduel::levels {

void ProgressionManager::Construct(std::shared_ptr<persistence::DatabaseManager> databaseManager,
                                   std::shared_ptr<LevelsManager> levelsManager) {
  _databaseManager = std::move(databaseManager);
  _levelsManager = std::move(levelsManager);
}

void ProgressionManager::Initialize() {
  if (auto saved = persistence::SavedState::Read<std::int32_t>(*_databaseManager, ProgressionDatabaseKey,
                                                             &attributes::SaveReader::Integer))
    _playerLevel = *saved;
  else
    Save();
}

void ProgressionManager::IncreaseLevel() {
  const std::int32_t target = _levelsManager->AvailableLevel();
  if (_playerLevel >= target) return;
  _playerLevel = target;
  OnPlayerLevelChanged(target);
  Save();
}

void ProgressionManager::Save() {
  _databaseManager->Receive(ProgressionDatabaseKey, attributes::SaveWriter::Integer(_playerLevel));
}

}  // namespace ragduel::levels
