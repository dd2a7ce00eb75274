#pragma once
// LevelParameters: the saved record of one reached level (class "Implementations.Gameplay.
// LevelParameters"). Saved as "_id", "_starsCount", then the read-only properties "Id" and
// "StarsCount", which are written and ignored when read.
//   _id          level number; -1 for a default record
//   _starsCount  best number of stars won on the level; 0 = reached but not yet won
#include <cstdint>

#include "attributes/ClassRegistry.h"
#include "attributes/ModelObject.h"

namespace ragduel::levels {

class LevelParameters : public attributes::ModelObject {
 public:
  // A won level gives up to three stars.
  static constexpr std::int32_t MaxStarsCount = 3;

  LevelParameters() = default;
  LevelParameters(std::int32_t id, std::int32_t starsCount) : _id(id), _starsCount(starsCount) {}

  std::int32_t Id() const { return _id; }
  std::int32_t StarsCount() const { return _starsCount; }
  // Overwrites the stars, also with a lower value.
  void SetStarsCount(std::int32_t value) { _starsCount = value; }

  static void DescribeMembers(attributes::SavedMembers& members);

 private:
  std::int32_t _id = -1;
  std::int32_t _starsCount = 0;
};

RAGDUEL_REGISTER_CLASS(LevelParameters, "Implementations.Gameplay");

}  // namespace ragduel::levels
