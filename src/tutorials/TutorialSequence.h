#pragma once
// TutorialSequence: a named list of step ids, run in order (content type "TutorialSequence",
// authored inside the TutorialConfig). At least one step; a step id appears once in all sequences,
// which the config's loading checks.
#include <string>
#include <string_view>
#include <vector>

namespace ragduel::tutorials {

class TutorialSequence {
 public:
  TutorialSequence() = default;
  TutorialSequence(std::string id, std::vector<std::string> tutorialSteps)
      : _id(std::move(id)), _tutorialSteps(std::move(tutorialSteps)) {}

  const std::string& Id() const { return _id; }
  const std::vector<std::string>& TutorialSteps() const { return _tutorialSteps; }

  // The step after the first position of `id`; empty when `id` is the last step or not a step.
  std::string GetNextStep(std::string_view id) const;

  // Authored fields: public so that content readers and tests fill them.
  std::string _id;
  std::vector<std::string> _tutorialSteps;
};

}  // namespace ragduel::tutorials
