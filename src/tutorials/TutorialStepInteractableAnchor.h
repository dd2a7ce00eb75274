#pragma once
// TutorialStepInteractableAnchor: completes its step when its interactable is clicked while the
// anchor is active. The interactable is a component implementing IPointerClickSource; it may go
// with its scene (a destroyed one counts as none), and a click reaches the anchor only while both
// exist.
#include "engine/core/Object.h"
#include "tutorials/IPointerClickSource.h"
#include "tutorials/TutorialStepAnchor.h"

namespace ragduel::tutorials {

class TutorialStepInteractableAnchor : public TutorialStepAnchor {
 public:
  TutorialStepInteractableAnchor() = default;
  // `interactable` must implement IPointerClickSource.
  TutorialStepInteractableAnchor(std::string id,
                                 std::vector<std::shared_ptr<ITutorialStepBehavior>> tutorialStepBehaviors,
                                 engine::Component* interactable);

 protected:
  void OnStepActivated() override;
  void OnStepDeactivated() override;
  void OnDestroy() override { OnStepDeactivated(); }

 private:
  IPointerClickSource* Source() const;

  engine::Ref<engine::Component> _interactable;
  engine::SubscriptionId _clickSubscription = 0;  // 0 while not subscribed
};

}  // namespace ragduel::tutorials
