#pragma once
// The animator and sound cues of the vitals handlers. A missing animator or an empty key skips
// the animator cue; a missing player skips the sound. Sounds are started, never awaited.
#include <string>

#include "audio/AudioPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"

namespace ragduel::combat::detail {

inline void SetTrigger(const engine::Ref<engine::animation::Animator>& animator, const std::string& key) {
  if (engine::animation::Animator* target = animator.Get(); target && !key.empty()) target->SetTrigger(key);
}

inline void SetInteger(const engine::Ref<engine::animation::Animator>& animator, const std::string& key, int value) {
  if (engine::animation::Animator* target = animator.Get(); target && !key.empty()) target->SetInteger(key, value);
}

inline void Play(const engine::Ref<audio::AudioPlayer>& player) {
  if (audio::AudioPlayer* target = player.Get()) target->Play().Forget();
}

}  // namespace ragduel::combat::detail
