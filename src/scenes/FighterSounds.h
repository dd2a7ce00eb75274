#pragma once
// The pieces a fighter's sounds are set up from, besides the audio players of audio/:
//
// AnimationEventAudioPlayer: plays its sound at every event of that name its animator fires
// (an attack's "SwingStart", a step's "Footstep"). Subscribed while enabled; disabling
// unsubscribes, then stops the sound, as the other event players do.
//
// AuthoredClip: gives the audio source on its object the clip an asset address names, loaded
// through the assets manager once the object is injected, so a source played by an AudioMediator
// has its sound. The component that plays the source (the mediator) is enabled once the clip is
// in: a contact before that would start a source with nothing to play.
#include <string>

#include "assets/AssetsManager.h"
#include "audio/AudioData.h"
#include "audio/AudioPlayer.h"
#include "engine/animation/Animator.h"

namespace ragduel::scenes {

class AnimationEventAudioPlayer final : public audio::AudioPlayer {
 public:
  AnimationEventAudioPlayer(audio::AudioPlayerDef def, engine::animation::Animator& animator, std::string eventName);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  std::string _eventName;
  engine::SubscriptionId _subscription = 0;
};

class AuthoredClip final : public engine::Component, public engine::di::Injectable<AuthoredClip> {
 public:
  // `player`, when given, is held weakly and switched on once the clip is set.
  explicit AuthoredClip(std::string address, engine::Component* player = nullptr);
  void Construct(assets::AssetsManager& assetsManager);

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> Load();

  std::shared_ptr<audio::AudioClipLoadContract> _contract;
  assets::AssetsManager* _assetsManager = nullptr;
  engine::Ref<engine::Component> _player;
};

}  // namespace ragduel::scenes
