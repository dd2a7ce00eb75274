#pragma once
// DamageReceiverAudioPlayer: plays its sound at every hit its body part receives (the damage value
// is ignored).
#include "audio/EventAudioPlayer.h"
#include "combat/IDamageReceiver.h"

namespace ragduel::audio {

class DamageReceiverAudioPlayer final : public EventAudioPlayer<combat::IDamageReceiver, float> {
 public:
  DamageReceiverAudioPlayer(AudioPlayerDef def, combat::IDamageReceiver* damageReceiver)
      : EventAudioPlayer(std::move(def), damageReceiver) {}

 protected:
  engine::Event<float>& EventOf(combat::IDamageReceiver& receiver) const override {
    return receiver.OnDamageReceived();
  }
};

}  // namespace ragduel::audio
