/*
 * Switches the listed handlers and the puppet together when the death effect comes or goes,
 * skipping references that no longer resolve.
 */
#include "combat/DeathEffectAttributeHandler.h"

namespace ragduel::combat {

void DeathEffectAttributeHandler::SetAbstractHandlers(
    const std::vector<attributes::handlers::AbstractHandler*>& handlers) {
  _abstractHandlers.assign(handlers.begin(), handlers.end());
}

void DeathEffectAttributeHandler::DeactivateHandlers() {
  for (auto& handler : _abstractHandlers)
    if (auto* target = handler.Get()) target->Deactivate();
}

void DeathEffectAttributeHandler::OnEffectAdded() {
  DeactivateHandlers();
  if (auto* puppet = _puppet.Get()) puppet->Kill();
}

void DeathEffectAttributeHandler::OnEffectRemoved() {
  // No earlier state is kept, so a handler that was already inactive before death is activated
  // here too.
  for (auto& handler : _abstractHandlers)
    if (auto* target = handler.Get()) target->Activate();
  if (auto* puppet = _puppet.Get()) puppet->Resurrect();
}

}  // namespace ragduel::combat
