#pragma once
// TutorialConfig: the authored tutorials (content type "TutorialConfig", content/tutorial.json):
// `_tutorialDatabaseKey`, the key of the passed sequence ids, and `_tutorialSequences`, in order.
// Loading refuses an empty key, a sequence without an id or without steps, a repeated sequence id,
// an empty step id, and a step id used twice (in one sequence it would send the sequence back to
// its first occurrence for ever; in two, completing it could not tell which sequence moves on).
#include <memory>
#include <string>
#include <vector>

#include "tutorials/TutorialSequence.h"

namespace ragduel::tutorials {

class TutorialConfig {
 public:
  const std::string& TutorialDatabaseKey() const { return _tutorialDatabaseKey; }
  const std::vector<std::shared_ptr<const TutorialSequence>>& TutorialSequences() const { return _tutorialSequences; }

  // Authored fields: public so that content readers and tests fill them.
  std::string _tutorialDatabaseKey;
  std::vector<std::shared_ptr<const TutorialSequence>> _tutorialSequences;
};

bool RegisterTutorialContent();
[[maybe_unused]] inline const bool TutorialContentRegistered = RegisterTutorialContent();

}  // namespace ragduel::tutorials
