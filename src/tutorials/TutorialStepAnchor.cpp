/*
 * Ties a scene component's enabled state to its registration with the manager, and passes
 * activation on to its behaviours. Injection and enabling may come in either order: whichever is
 * second registers the anchor.
 */
#include "tutorials/TutorialStepAnchor.h"

#include "engine/di/Container.h"
#include "tutorials/TutorialManager.h"

namespace ragduel::tutorials {

void TutorialStepAnchor::Construct(std::shared_ptr<TutorialManager> tutorialManager,
                                   engine::di::Resolver& objectResolver) {
  // Injected again, the anchor leaves its former manager first; clearing the flag lets OnEnable
  // register it with the new one.
  if (auto previous = _tutorialManager.lock(); previous && _isRegistered) previous->UnregisterTutorialAnchor(*this);
  _isRegistered = false;
  _tutorialManager = tutorialManager;
  // Behaviours are injected before registration, since registering can activate them at once.
  for (const auto& behavior : _tutorialStepBehaviors)
    if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(behavior.get())) objectResolver.Inject(*injectable);
  if (IsActiveAndEnabled()) OnEnable();
}

void TutorialStepAnchor::Activate() {
  if (_isActive) return;
  _isActive = true;
  for (const auto& behavior : _tutorialStepBehaviors) behavior->Activate();
  // Comes last because a subclass may complete the step here, which deactivates this anchor before
  // the call returns.
  OnStepActivated();
}

void TutorialStepAnchor::Deactivate() {
  if (!_isActive) return;
  _isActive = false;
  for (const auto& behavior : _tutorialStepBehaviors) behavior->Deactivate();
  OnStepDeactivated();
}

void TutorialStepAnchor::Complete() {
  if (auto manager = _tutorialManager.lock()) manager->CompleteTutorialStep(_id);
}

void TutorialStepAnchor::OnEnable() {
  auto manager = _tutorialManager.lock();
  if (!manager || _isRegistered) return;
  // Set before registering: activation may disable the anchor, and setting it afterwards would
  // undo what OnDisable cleared.
  _isRegistered = true;
  manager->RegisterTutorialAnchor(*this);
}

void TutorialStepAnchor::OnDisable() {
  _isRegistered = false;
  if (auto manager = _tutorialManager.lock()) manager->UnregisterTutorialAnchor(*this);
}

}  // namespace ragduel::tutorials
