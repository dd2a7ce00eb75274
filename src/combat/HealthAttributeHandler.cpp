/*
 * Reduces health changes to new lows and answers each with a possible hurt reaction or with death.
 * The cached low, set on binding, only falls afterwards, so losing health that was healed back
 * causes no reaction until the old low is passed.
 */
#include "combat/HealthAttributeHandler.h"

#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "combat/detail/Reactions.h"
#include "engine/core/Random.h"

namespace ragduel::combat {

using namespace attributes;

namespace {
constexpr float HurtChance = 0.05f;
}

HealthAttributeHandler::HealthAttributeHandler(HealthAttributeHandlerDef def)
    : _animator(def.animator),
      _damagedAudioPlayer(def.damagedAudioPlayer),
      _deathAudioPlayer(def.deathAudioPlayer),
      _damagedEmotionKey(std::move(def.damagedEmotionKey)),
      _deadEmotionKey(std::move(def.deadEmotionKey)) {}

void HealthAttributeHandler::OnValueChangedHandler(float) {
  if (!IsActive()) return;
  const HealthAttribute& health = *BoundAttribute();
  const float value = health.Value();
  // After a low of 40, healing to 70 and dropping to 55 does nothing, but 39 goes on. The negated
  // comparisons also turn away NaN.
  if (!(value < _chachedHealthValue) || !(value < health.MaxValue())) return;
  _chachedHealthValue = value;

  if (value > 0.0f) {
    if (engine::Random::Engine().Range(0.0f, 1.0f) <= HurtChance) {
      detail::SetTrigger(_animator, _damagedEmotionKey);
      detail::Play(_damagedAudioPlayer);
    }
    return;
  }
  IAttributable* attributable = Attributable();
  if (attributable && attributable->ContainAttribute<EffectsTag, DeathEffectAttribute>()) return;
  detail::SetTrigger(_animator, _deadEmotionKey);
  detail::Play(_deathAudioPlayer);
  if (attributable) attributable->AddAttribute<EffectsTag, DeathEffectAttribute>();
}

}  // namespace ragduel::combat
