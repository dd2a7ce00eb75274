/*
 * Runs the weakness effect as a timed stun. Adding the effect starts Affect, whose last step
 * removes it again, and that removal is what switches the two handlers back on.
 */
#include "combat/WeaknessEffectAttributeHandler.h"

#include "combat/detail/Reactions.h"

namespace ragduel::combat {

using namespace attributes;

WeaknessEffectAttributeHandler::WeaknessEffectAttributeHandler(WeaknessEffectAttributeHandlerDef def)
    : _animator(def.animator),
      _staminaAttributeHandler(def.staminaAttributeHandler),
      _locomotionHandler(def.locomotionHandler),
      _effectKey(std::move(def.effectKey)),
      _effectTime(def.effectTime) {}

void WeaknessEffectAttributeHandler::OnEffectAdded() {
  if (auto* stamina = _staminaAttributeHandler.Get()) stamina->Deactivate();
  if (auto* locomotion = _locomotionHandler.Get()) locomotion->Deactivate();
  Affect().Forget();
}

void WeaknessEffectAttributeHandler::OnEffectRemoved() {
  if (auto* stamina = _staminaAttributeHandler.Get()) stamina->Activate();
  if (auto* locomotion = _locomotionHandler.Get()) locomotion->Activate();
}

engine::Task<> WeaknessEffectAttributeHandler::Affect() {
  detail::SetInteger(_animator, _effectKey, 1);
  // With an effect time of 2 the integer stays 1 for 2 s, and the effect is removed at 2.5 s.
  co_await engine::Delay(_effectTime);
  // The coroutine outlives the call that started it, so each wait is followed by this check before
  // a member is read.
  if (IsDestroyed()) co_return;
  detail::SetInteger(_animator, _effectKey, 0);
  co_await engine::Delay(RecoverySeconds);
  if (IsDestroyed()) co_return;
  if (IAttributable* attributable = Attributable())
    attributable->RemoveAttribute<EffectsTag, WeaknessEffectAttribute>();
}

}  // namespace ragduel::combat
