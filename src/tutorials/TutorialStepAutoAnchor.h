#pragma once
// TutorialStepAutoAnchor: completes its step by itself, `_delay` seconds of scaled game time after
// activation (a pause freezes the wait), or at once when `_delay` <= 0. A wait whose activation
// has ended (the anchor was deactivated, or destroyed with its scene) completes nothing: a late
// completion would skip a step the player has not seen.
#include <cstdint>

#include "engine/core/Task.h"
#include "tutorials/TutorialStepAnchor.h"

namespace ragduel::tutorials {

class TutorialStepAutoAnchor : public TutorialStepAnchor {
 public:
  TutorialStepAutoAnchor() = default;
  TutorialStepAutoAnchor(std::string id, std::vector<std::shared_ptr<ITutorialStepBehavior>> tutorialStepBehaviors,
                         float delay)
      : TutorialStepAnchor(std::move(id), std::move(tutorialStepBehaviors)), _delay(delay) {}

  float Delay() const { return _delay; }

 protected:
  void OnStepActivated() override;
  void OnStepDeactivated() override { ++_activation; }

 private:
  engine::Task<> CompleteAfterDelay(std::uint64_t activation);

  float _delay = 0.0f;            // seconds of scaled game time
  std::uint64_t _activation = 0;  // counts activations and deactivations; a wait belongs to one
};

}  // namespace ragduel::tutorials
