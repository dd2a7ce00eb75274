#pragma once
// DamageReceiversGroupAudioPlayer: one hit sound for a group of body parts. A hit on any listed
// receiver while the player is available marks it unavailable, plays, and makes it available again
// `_delay` seconds (scaled game time) later; hits in between are silent, so a blade raking three
// parts in one swing sounds once. Follows the receivers while enabled; disabling unsubscribes,
// then stops the sound as every audio player does.
#include <vector>

#include "audio/AudioPlayer.h"
#include "combat/DamageReceiver.h"

namespace ragduel::workshop {

class DamageReceiversGroupAudioPlayer final : public audio::AudioPlayer {
 public:
  // Receivers are held weakly; `delay` in seconds.
  DamageReceiversGroupAudioPlayer(audio::AudioPlayerDef def, std::vector<combat::DamageReceiver*> receivers,
                                  float delay);

  bool IsAvailable() const { return _isAvailable; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDamageReceivedHandler(float damage);
  engine::Task<> PlayOnce();

  std::vector<engine::Ref<combat::DamageReceiver>> _damageReceivers;
  float _delay;
  bool _isAvailable = true;
  std::vector<engine::SubscriptionId> _subscriptions;  // parallel to _damageReceivers while enabled
};

}  // namespace ragduel::workshop
