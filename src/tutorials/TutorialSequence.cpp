/*
 * Finds a step's successor by a linear search through the list.
 */
#include "tutorials/TutorialSequence.h"

#include <algorithm>

namespace ragduel::tutorials {

std::string TutorialSequence::GetNextStep(std::string_view id) const {
  auto found = std::find(_tutorialSteps.begin(), _tutorialSteps.end(), id);
  // With steps a, b, c, the id a gives b, while c and an unknown id give empty.
  if (found == _tutorialSteps.end() || std::next(found) == _tutorialSteps.end()) return {};
  return *std::next(found);
}

}  // namespace ragduel::tutorials
