#pragma once
// LevelData: one authored level. Shared and read-only for the run (held by the LevelsConfig).
//   _name         display name: the location name of a page of levels, and the level name sent
//                 to analytics
//   _playerData   attribute values put on the player's fighter; may be empty
//   _enemyData    attribute values put on the opponent (health, aggression, activity); may be empty
//   _loadingData  the scene group that plays the level
#include <string>

#include "attributes/DataRecords.h"
#include "attributes/EnemyData.h"
#include "levels/LoadingData.h"
#include "levels/PlayerData.h"

namespace ragduel::levels {

class LevelData : public attributes::SerializedData {
 public:
  const std::string& Name() const { return _name; }
  const levels::PlayerData& PlayerData() const { return _playerData; }
  const attributes::EnemyData& EnemyData() const { return _enemyData; }
  const levels::LoadingData& LoadingData() const { return _loadingData; }

  // Authoring in code (tests, tools); content is read through ReadContent.
  void SetName(std::string name) { _name = std::move(name); }
  levels::PlayerData& MutablePlayerData() { return _playerData; }
  attributes::EnemyData& MutableEnemyData() { return _enemyData; }
  void SetLoadingData(levels::LoadingData loadingData) { _loadingData = std::move(loadingData); }

  static void ReadContent(engine::json::ContentReader& r, LevelData& data);

 private:
  std::string _name;
  levels::PlayerData _playerData;
  attributes::EnemyData _enemyData;
  levels::LoadingData _loadingData;
};

[[maybe_unused]] inline const bool LevelDataRegistered =
    engine::json::ContentTypes::Register<LevelData>("LevelData", &LevelData::ReadContent);

}  // namespace ragduel::levels
