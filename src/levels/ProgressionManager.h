#pragma once
// ProgressionManager: the player level, which follows the highest level reached and unlocks
// equipment. One shared instance for the run (an entry point), after the LevelsManager.
// Saved under "Progression" as one bare integer: at first start (1) and on every rise. It never
// falls in play. Unreadable saved state (a player level below 1 too) follows
// persistence::SavedState; a saved player level that does not equal the levels manager's available
// level after both are read takes that level (warned, and saved at once).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "levels/LevelsManager.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::levels {

class ProgressionManager {
 public:
  static constexpr std::string_view ProgressionDatabaseKey = "Progression";

  // Argument: the new player level. Raised before the new level is saved.
  engine::Event<std::int32_t> OnPlayerLevelChanged;

  void Construct(std::shared_ptr<persistence::DatabaseManager> databaseManager,
                 std::shared_ptr<LevelsManager> levelsManager);
  void Initialize();

  std::int32_t PlayerLevel() const { return _playerLevel; }
  // Raises the player level to the levels manager's available level, if that is higher.
  void IncreaseLevel();

 private:
  void Save();

  std::shared_ptr<persistence::DatabaseManager> _databaseManager;
  std::shared_ptr<LevelsManager> _levelsManager;
  std::int32_t _playerLevel = 1;
};

}  // namespace ragduel::levels
