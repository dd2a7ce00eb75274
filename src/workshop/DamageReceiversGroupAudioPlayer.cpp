/*
 * Subscribes one handler to every live receiver of a group, and lets the first hit close a gate
 * that a delayed coroutine opens again.
 */
#include "workshop/DamageReceiversGroupAudioPlayer.h"

namespace ragduel::workshop {

DamageReceiversGroupAudioPlayer::DamageReceiversGroupAudioPlayer(audio::AudioPlayerDef def,
                                                                 std::vector<combat::DamageReceiver*> receivers,
                                                                 float delay)
    : AudioPlayer(std::move(def)), _delay(delay) {
  for (combat::DamageReceiver* receiver : receivers) _damageReceivers.emplace_back(receiver);
}

void DamageReceiversGroupAudioPlayer::OnEnable() {
  // One slot per receiver, 0 where it has gone, so the ids keep the receivers' indexes for
  // OnDisable.
  _subscriptions.assign(_damageReceivers.size(), 0);
  for (std::size_t i = 0; i < _damageReceivers.size(); ++i)
    if (combat::DamageReceiver* receiver = _damageReceivers[i].Get())
      _subscriptions[i] =
          receiver->OnDamageReceived().Subscribe([this](float damage) { OnDamageReceivedHandler(damage); });
}

void DamageReceiversGroupAudioPlayer::OnDisable() {
  for (std::size_t i = 0; i < _subscriptions.size(); ++i)
    if (combat::DamageReceiver* receiver = _damageReceivers[i].Get(); receiver && _subscriptions[i])
      receiver->OnDamageReceived().Unsubscribe(_subscriptions[i]);
  _subscriptions.clear();
  AudioPlayer::OnDisable();
}

void DamageReceiversGroupAudioPlayer::OnDamageReceivedHandler(float) {
  if (!_isAvailable) return;
  PlayOnce().Forget();
}

engine::Task<> DamageReceiversGroupAudioPlayer::PlayOnce() {
  // Closed before the sound starts and timed from that start, not from its end: with a delay of
  // 0.5, hits at 0, 0.2 and 0.6 seconds sound at 0 and 0.6.
  _isAvailable = false;
  Play().Forget();
  co_await engine::Delay(_delay);
  if (IsDestroyed()) co_return;
  _isAvailable = true;
}

}  // namespace ragduel::workshop
