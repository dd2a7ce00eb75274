#pragma once
// DummyDeathEffectAttributeHandler: the death of a dummy opponent, which plays a death animation
// instead of collapsing: the listed handlers are deactivated, the puppet switches to its disabled
// mode (no ragdoll simulation; the animated body is shown), then the death trigger and sound.
// Removing the effect behaves as for any fighter (handlers on, puppet resurrected); the puppet
// stays in disabled mode, as a dummy is never revived mid-fight.
#include <string>

#include "audio/AudioPlayer.h"
#include "combat/DeathEffectAttributeHandler.h"
#include "engine/animation/Animator.h"

namespace ragduel::combat {

class DummyDeathEffectAttributeHandler : public DeathEffectAttributeHandler {
 public:
  DummyDeathEffectAttributeHandler(engine::animation::Animator* animator, audio::AudioPlayer* deathAudioPlayer,
                                   std::string deathAnimationKey)
      : _animator(animator), _deathAudioPlayer(deathAudioPlayer), _deathAnimationKey(std::move(deathAnimationKey)) {}

 protected:
  void OnEffectAdded() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<audio::AudioPlayer> _deathAudioPlayer;  // optional
  std::string _deathAnimationKey;                     // animator trigger; may be empty
};

}  // namespace ragduel::combat
