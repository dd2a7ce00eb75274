#pragma once
// EventAudioPlayer<TSource, Args...>: an audio player that starts its sound at every raise of one
// event of an authored source object (a body part's hits, a touchable object's clicks). It is
// subscribed while enabled; disabling unsubscribes, then stops the sound. Without a source (or once
// it is destroyed) it never starts by itself.
#include "audio/AudioPlayer.h"
#include "combat/InterfaceRef.h"

namespace ragduel::audio {

template <class TSource, class... Args>
class EventAudioPlayer : public AudioPlayer {
 public:
  EventAudioPlayer(AudioPlayerDef def, TSource* source) : AudioPlayer(std::move(def)), _source(source) {}

 protected:
  virtual engine::Event<Args...>& EventOf(TSource& source) const = 0;
  virtual void OnSourceEvent() { Play().Forget(); }

  void OnEnable() override {
    if (TSource* source = _source.Get())
      _subscription = EventOf(*source).Subscribe([this](Args...) { OnSourceEvent(); });
  }
  void OnDisable() override {
    if (TSource* source = _source.Get(); source && _subscription) EventOf(*source).Unsubscribe(_subscription);
    _subscription = 0;
    AudioPlayer::OnDisable();
  }

 private:
  combat::InterfaceRef<TSource> _source;  // authored; a component is held weakly
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::audio
