#pragma once
// HealthAttributeHandler: turns a falling health into the hurt and death reactions, and is the
// only component that adds the DeathEffectAttribute. On each change of the HealthAttribute while
// active, with h the new value:
//   h not below the lowest value seen so far, or not below MaxValue: nothing (healing, full health)
//   0 < h: remembered as the lowest; one chance in twenty of the hurt trigger and sound
//   h <= 0: remembered; the death trigger and sound, then DeathEffectAttribute under EffectsTag —
//           once: a fighter that already holds the death effect is not killed again (a health
//           whose MinValue lies below 0 can fall further after death)
// The health is bound when the handler is created (or first enabled, if its fighter came later)
// and the lowest value starts at its value then. Changes while deactivated are not remembered.
#include <memory>
#include <string>

#include "attributes/CharacteristicAttributes.h"
#include "audio/AudioPlayer.h"
#include "combat/CharacteristicAttributeHandler.h"
#include "engine/animation/Animator.h"

namespace ragduel::combat {

struct HealthAttributeHandlerDef {
  engine::animation::Animator* animator = nullptr;   // the fighter's; may be none
  audio::AudioPlayer* damagedAudioPlayer = nullptr;  // optional
  audio::AudioPlayer* deathAudioPlayer = nullptr;    // optional
  std::string damagedEmotionKey{};                   // animator trigger; may be empty
  std::string deadEmotionKey{};                      // animator trigger; may be empty
};

class HealthAttributeHandler : public CharacteristicAttributeHandler<attributes::HealthAttribute> {
 public:
  explicit HealthAttributeHandler(HealthAttributeHandlerDef def = {});

  // The lowest health seen so far.
  float CachedHealthValue() const { return _chachedHealthValue; }

 protected:
  void OnBound(attributes::HealthAttribute& health) override { _chachedHealthValue = health.Value(); }
  void OnValueChangedHandler(float value) override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<audio::AudioPlayer> _damagedAudioPlayer;
  engine::Ref<audio::AudioPlayer> _deathAudioPlayer;
  std::string _damagedEmotionKey;
  std::string _deadEmotionKey;
  float _chachedHealthValue = 0.0f;
};

}  // namespace ragduel::combat
