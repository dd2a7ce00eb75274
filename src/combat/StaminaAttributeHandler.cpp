/*
 * Balances a fighter's stamina between refill and the cost of moving bodies, and attaches the
 * weakness effect on exhaustion. FixedUpdate changes the attribute, whose announcements reach
 * OnValueChangedHandler; that sets _isRegenerable for later steps.
 */
#include "combat/StaminaAttributeHandler.h"

#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "combat/detail/Fraction.h"

namespace ragduel::combat {

using namespace attributes;

StaminaAttributeHandler::StaminaAttributeHandler(StaminaAttributeHandlerDef def)
    : _increaseFactor(def.increaseFactor),
      _increaseCurve(std::move(def.increaseCurve)),
      _decreaseFactor(def.decreaseFactor),
      _decreaseCurve(std::move(def.decreaseCurve)) {}

void StaminaAttributeHandler::SetRigidbodies(const std::vector<engine::physics::Rigidbody*>& bodies) {
  _rigidbodies.assign(bodies.begin(), bodies.end());
}

void StaminaAttributeHandler::Activate() {
  CharacteristicAttributeHandler::Activate();
  // Announcements arriving while inactive are ignored and exhaustion clears the flag, so it must
  // be derived afresh here.
  if (const auto& stamina = BoundAttribute()) _isRegenerable = stamina->Value() < stamina->MaxValue();
}

void StaminaAttributeHandler::FixedUpdate() {
  StaminaAttribute* stamina = BoundAttribute().get();
  if (!IsActive() || !stamina) return;
  if (_isRegenerable)
    stamina->IncreaseValue(_increaseFactor *
                           _increaseCurve.Evaluate(detail::Fraction(stamina->Value(), stamina->MaxValue())));
  for (const auto& body : _rigidbodies) {
    if (!IsActive()) break;  // exhausted by an earlier body: weak fighters pay nothing more
    const engine::physics::Rigidbody* target = body.Get();
    if (!target) continue;
    // At 80 of 100 the curve is read at 0.2; if that body costs 10, the next one reads it at 0.3.
    const float missing = 1.0f - detail::Fraction(stamina->Value(), stamina->MaxValue());
    stamina->DecreaseValue(glm::length(target->Velocity()) * _decreaseFactor * _decreaseCurve.Evaluate(missing));
  }
}

void StaminaAttributeHandler::OnValueChangedHandler(float value) {
  if (!IsActive()) return;
  StaminaAttribute& stamina = *BoundAttribute();
  if (value > 0.0f) {
    _isRegenerable = stamina.Value() < stamina.MaxValue();
    return;
  }
  IAttributable* attributable = Attributable();
  // The effect doubles as the mark that exhaustion was handled, so further values at or below zero
  // stop here.
  if (!attributable || attributable->ContainAttribute<EffectsTag, WeaknessEffectAttribute>()) return;
  _isRegenerable = false;
  // Attached before the value is set to 0: an announcement of that zero then meets the check above
  // instead of repeating this branch.
  attributable->AddAttribute<EffectsTag, WeaknessEffectAttribute>();
  stamina.SetValue(0.0f);
}

}  // namespace ragduel::combat
