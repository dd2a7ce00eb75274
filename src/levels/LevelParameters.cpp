/*
 * Lists what is saved of a level record; the quoted names are the saved keys, so renaming one
 * breaks existing saves.
 */
#include "levels/LevelParameters.h"

namespace ragduel::levels {

void LevelParameters::DescribeMembers(attributes::SavedMembers& members) {
  members.Field("_id", &LevelParameters::_id)
      .Field("_starsCount", &LevelParameters::_starsCount)
      .Property("Id", &LevelParameters::Id)
      .Property("StarsCount", &LevelParameters::StarsCount);
}

}  // namespace ragduel::levels
