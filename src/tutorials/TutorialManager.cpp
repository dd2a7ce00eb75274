/*
 * Keeps one entry per running sequence and moves it forward as steps are completed. Anchor
 * callbacks can come back into this class while it is still looping: they may complete steps,
 * register or unregister. So state is changed before anchors are called, loops run over copies,
 * and each activation checks again that it is still wanted. Construct must come before Initialize,
 * because the configuration and database pointers are used unchecked.
 */
#include "tutorials/TutorialManager.h"

#include <algorithm>

#include "attributes/SaveFormat.h"
#include "persistence/SavedState.h"
#include "tutorials/TutorialStepAnchor.h"

namespace ragduel::tutorials {

void TutorialManager::Construct(std::shared_ptr<const TutorialConfig> tutorialConfig,
                                persistence::DatabaseManager& databaseManager) {
  _tutorialConfig = std::move(tutorialConfig);
  _databaseManager = &databaseManager;
}

void TutorialManager::Initialize() {
  // Without a saved value the passed list stays empty and every sequence starts. Saved ids that
  // the configuration no longer has are kept and written back with the next save.
  auto passed = persistence::SavedState::Read<std::vector<std::string>>(
      *_databaseManager, _tutorialConfig->TutorialDatabaseKey(), attributes::SaveReader::Texts);
  if (passed && !passed->empty())
    _passedTutorialSequence.insert(_passedTutorialSequence.end(), passed->begin(), passed->end());
  for (const auto& sequence : _tutorialConfig->TutorialSequences()) {
    const bool isPassed = std::find(_passedTutorialSequence.begin(), _passedTutorialSequence.end(), sequence->Id()) !=
                          _passedTutorialSequence.end();
    // The loader refuses a sequence without steps, but one built in code can still have none, and
    // front() needs an element.
    if (isPassed || sequence->TutorialSteps().empty()) continue;
    // Queued before its anchors activate, since ActivateAnchors and CompleteTutorialStep look only
    // at queued entries.
    _tutorialStepsQueue.push_back({sequence, sequence->TutorialSteps().front()});
    ActivateAnchors(sequence, sequence->TutorialSteps().front());
  }
}

// The first match is enough because loading lets a step id appear only once across all sequences.
std::shared_ptr<const TutorialSequence> TutorialManager::GetTutorialSequence(std::string_view id) const {
  for (const auto& running : _tutorialStepsQueue)
    if (running.step == id) return running.sequence;
  return nullptr;
}

std::string TutorialManager::CurrentStep(std::string_view sequenceId) const {
  for (const auto& running : _tutorialStepsQueue)
    if (running.sequence->Id() == sequenceId) return running.step;
  return {};
}

void TutorialManager::CompleteTutorialStep(std::string_view id) {
  auto running = std::find_if(_tutorialStepsQueue.begin(), _tutorialStepsQueue.end(),
                              [&](const RunningSequence& entry) { return entry.step == id; });
  // A step that is not current is ignored, so a repeated or late completion cannot move a sequence
  // twice.
  if (running == _tutorialStepsQueue.end()) return;
  // Anchors run behaviours and may complete steps themselves: hold what is needed, not iterators.
  const auto sequence = running->sequence;
  // The view may point into the entry's own step, which is overwritten below, or into an anchor
  // that a behaviour destroys.
  const std::string step(id);
  const std::string next = sequence->GetNextStep(step);
  if (!next.empty()) {
    // Moved on before any anchor is called, so completing the old step again from a behaviour
    // finds nothing. With steps a, b, c and an undelayed automatic anchor on b, completing a
    // activates b, whose nested call moves on to c; the outer ActivateAnchors then sees that b is
    // gone and stops.
    running->step = next;
    DeactivateAnchors(step);
    ActivateAnchors(sequence, next);
    return;
  }
  // Removed before the anchors deactivate, so a nested completion of this last step cannot record
  // the sequence as passed twice.
  _tutorialStepsQueue.erase(running);
  DeactivateAnchors(step);
  _passedTutorialSequence.push_back(sequence->Id());
  ReceivePassedTutorialSequencesToDatabase();
}

void TutorialManager::RegisterTutorialAnchor(TutorialStepAnchor& anchor) {
  if (IsRegistered(anchor)) return;
  // Listed before the activation below, so that if a sequence reaches this anchor's step
  // meanwhile, ActivateAnchors finds it.
  _tutorialStepAnchors.emplace_back(&anchor);
  const engine::Ref<TutorialStepAnchor> kept(&anchor);
  auto running = _tutorialStepsQueue;  // activation may change the running sequences
  // Activating may destroy or unregister the anchor, so `kept` is tested before the anchor is
  // touched again.
  for (const auto& entry : running)
    if (kept && entry.step == anchor.Id() && IsCurrent(*entry.sequence, entry.step) && IsRegistered(anchor))
      anchor.Activate();
}

void TutorialManager::UnregisterTutorialAnchor(TutorialStepAnchor& anchor) {
  // Also clears out the references whose anchors have been destroyed.
  std::erase_if(_tutorialStepAnchors,
                [&](const engine::Ref<TutorialStepAnchor>& held) { return !held || held.Get() == &anchor; });
}

// Writes the whole list each time, not just the newest id.
void TutorialManager::ReceivePassedTutorialSequencesToDatabase() {
  _databaseManager->Receive(_tutorialConfig->TutorialDatabaseKey(),
                            attributes::SaveWriter::Texts(_passedTutorialSequence));
}

bool TutorialManager::IsRegistered(const TutorialStepAnchor& anchor) const {
  return std::any_of(_tutorialStepAnchors.begin(), _tutorialStepAnchors.end(),
                     [&](const engine::Ref<TutorialStepAnchor>& held) { return held.Get() == &anchor; });
}

// Compares the sequence by address, so it must be the object shared from the configuration, not an
// equal copy.
bool TutorialManager::IsCurrent(const TutorialSequence& sequence, std::string_view step) const {
  return std::any_of(_tutorialStepsQueue.begin(), _tutorialStepsQueue.end(), [&](const RunningSequence& entry) {
    return entry.sequence.get() == &sequence && entry.step == step;
  });
}

void TutorialManager::ActivateAnchors(const std::shared_ptr<const TutorialSequence>& sequence,
                                      const std::string& step) {
  // Anchors registered during the loop are not in this copy; RegisterTutorialAnchor activates them
  // itself.
  const auto anchors = _tutorialStepAnchors;
  for (const auto& held : anchors) {
    if (!IsCurrent(*sequence, step)) return;
    TutorialStepAnchor* anchor = held.Get();
    if (anchor && anchor->Id() == step && IsRegistered(*anchor)) anchor->Activate();
  }
}

void TutorialManager::DeactivateAnchors(const std::string& step) {
  // No check for the current step is needed here: the step has already been left, and Deactivate
  // ignores inactive anchors.
  const auto anchors = _tutorialStepAnchors;
  for (const auto& held : anchors)
    if (TutorialStepAnchor* anchor = held.Get(); anchor && anchor->Id() == step) anchor->Deactivate();
}

}  // namespace ragduel::tutorials
