/*
 * Completes the step through a detached wait that carries the number of its activation.
 */
#include "tutorials/TutorialStepAutoAnchor.h"

namespace ragduel::tutorials {

void TutorialStepAutoAnchor::OnStepActivated() {
  const std::uint64_t activation = ++_activation;
  if (_delay <= 0.0f) return Complete();
  CompleteAfterDelay(activation).Forget();
}

engine::Task<> TutorialStepAutoAnchor::CompleteAfterDelay(std::uint64_t activation) {
  co_await engine::Delay(_delay);
  // Activated as 1, deactivated (2) and activated again (3), the first wait still holds 1 and ends
  // here.
  if (IsDestroyed() || activation != _activation) co_return;
  Complete();
}

}  // namespace ragduel::tutorials
