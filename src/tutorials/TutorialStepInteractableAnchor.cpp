/*
 * Completes a tutorial step on a click. Activation subscribes to the interactable's click event
 * and deactivation drops that subscription, with `_clickSubscription` linking the two; a null
 * interactable simply leaves the step without a listener.
 */
#include "tutorials/TutorialStepInteractableAnchor.h"

#include "engine/core/Assert.h"

namespace ragduel::tutorials {

TutorialStepInteractableAnchor::TutorialStepInteractableAnchor(
    std::string id, std::vector<std::shared_ptr<ITutorialStepBehavior>> tutorialStepBehaviors,
    engine::Component* interactable)
    : TutorialStepAnchor(std::move(id), std::move(tutorialStepBehaviors)), _interactable(interactable) {
  RAGDUEL_ASSERT(!interactable || dynamic_cast<IPointerClickSource*>(interactable),
                 "the interactable of a tutorial anchor must implement IPointerClickSource");
}

IPointerClickSource* TutorialStepInteractableAnchor::Source() const {
  return dynamic_cast<IPointerClickSource*>(_interactable.Get());
}

void TutorialStepInteractableAnchor::OnStepActivated() {
  IPointerClickSource* source = Source();
  if (!source) return;
  // The callback holds a `Ref`, not `this`, so a click arriving after the anchor's destruction
  // finds null and does nothing.
  _clickSubscription = source->OnPointerClick().Subscribe([self = engine::Ref<TutorialStepInteractableAnchor>(this)] {
    if (auto* anchor = self.Get(); anchor && anchor->IsActive()) anchor->Complete();
  });
}

void TutorialStepInteractableAnchor::OnStepDeactivated() {
  if (IPointerClickSource* source = Source(); source && _clickSubscription)
    source->OnPointerClick().Unsubscribe(_clickSubscription);
  // Zeroing the id makes a second call harmless: OnDestroy runs this again after an ordinary
  // deactivation.
  _clickSubscription = 0;
}

}  // namespace ragduel::tutorials
