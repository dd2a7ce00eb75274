/*
 * Replaces the base class's kill with a disabled puppet and an animated death, while the inherited
 * removal path stays unchanged.
 */
#include "combat/DummyDeathEffectAttributeHandler.h"

#include "combat/detail/Reactions.h"

namespace ragduel::combat {

void DummyDeathEffectAttributeHandler::OnEffectAdded() {
  DeactivateHandlers();
  if (auto* puppet = GetPuppet()) puppet->SetDisabled(true);
  detail::SetTrigger(_animator, _deathAnimationKey);
  detail::Play(_deathAudioPlayer);
}

}  // namespace ragduel::combat
