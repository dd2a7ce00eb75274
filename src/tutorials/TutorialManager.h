#pragma once
// TutorialManager: runs every tutorial sequence not yet passed, one current step each, activates
// the registered anchors of a current step wherever they are, moves on when an anchor completes
// the step, and saves the ids of the passed sequences (only when one is passed).
//
//   Initialize            each sequence not passed -> its first step; that step's anchors activate
//   RegisterTutorialAnchor an anchor of a current step activates at once
//   CompleteTutorialStep  current step id: its anchors deactivate, then the next step's activate;
//                         after the last step the sequence is passed and the passed list is saved
// Activation can complete a step at once (an automatic anchor without delay), so each activation
// re-checks that the step is still current: an anchor never stays active for a step gone by.
// A step that no anchor carries waits until one is registered.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "persistence/DatabaseManager.h"
#include "tutorials/TutorialConfig.h"

namespace ragduel::tutorials {

class TutorialStepAnchor;

class TutorialManager {
 public:
  void Construct(std::shared_ptr<const TutorialConfig> tutorialConfig, persistence::DatabaseManager& databaseManager);
  void Initialize();

  // The running sequence whose current step is `id`, or none.
  std::shared_ptr<const TutorialSequence> GetTutorialSequence(std::string_view id) const;
  void CompleteTutorialStep(std::string_view id);
  // A second registration of the same anchor is ignored. Unregistering does not deactivate.
  void RegisterTutorialAnchor(TutorialStepAnchor& anchor);
  void UnregisterTutorialAnchor(TutorialStepAnchor& anchor);
  void ReceivePassedTutorialSequencesToDatabase();

  const std::vector<std::string>& PassedTutorialSequences() const { return _passedTutorialSequence; }
  // The current step of a running sequence; empty when it is not running.
  std::string CurrentStep(std::string_view sequenceId) const;

 private:
  struct RunningSequence {
    std::shared_ptr<const TutorialSequence> sequence;
    std::string step;
  };

  bool IsRegistered(const TutorialStepAnchor& anchor) const;
  bool IsCurrent(const TutorialSequence& sequence, std::string_view step) const;
  void ActivateAnchors(const std::shared_ptr<const TutorialSequence>& sequence, const std::string& step);
  void DeactivateAnchors(const std::string& step);

  std::shared_ptr<const TutorialConfig> _tutorialConfig;
  persistence::DatabaseManager* _databaseManager = nullptr;  // a container singleton; outlives this
  std::vector<std::string> _passedTutorialSequence;          // saved; only grows
  std::vector<RunningSequence> _tutorialStepsQueue;          // in configuration order
  // Registered anchors, in registration order; a destroyed one reads empty and is skipped.
  std::vector<engine::Ref<TutorialStepAnchor>> _tutorialStepAnchors;
};

}  // namespace ragduel::tutorials
