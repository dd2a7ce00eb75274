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
// in: a contact before that would start a source with nothing to play. With several addresses
// (variants) every clip is loaded, and after each play the source gets the next from a shuffled
// deck (each variant once a round, none twice in a row), set while the source is quiet.
//
// SoundDef: a player's def for a sound given as its variants' keys (the first is the key).
//
// SoundAnchor: keeps its object where a bone of the ragdoll is (at LateUpdate, before the audio
// system places the spatial sources), so a fighter's sounds come from where it stands and a
// hit's from the part that was struck.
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

audio::AudioPlayerDef SoundDef(engine::sound::AudioSource& source, const std::vector<std::string>& variants);

class SoundAnchor final : public engine::Component {
 public:
  explicit SoundAnchor(engine::Transform& bone) : _bone(bone) {}

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _bone;
};

// Makes `source` a fighter's spatial sound, full volume within `distance` metres of the listener.
void MakeFighterSound(engine::sound::AudioSource& source, float distance);

class AuthoredClip final : public engine::Component, public engine::di::Injectable<AuthoredClip> {
 public:
  // `player`, when given, is held weakly and switched on once the clips are in.
  explicit AuthoredClip(std::vector<std::string> addresses, engine::Component* player = nullptr);
  void Construct(ragduel::assets::AssetsManager& assetsManager);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> Load();
  void SetNextClip();

  std::vector<std::shared_ptr<audio::AudioClipLoadContract>> _contracts;
  std::vector<std::shared_ptr<engine::sound::AudioClip>> _clips;  // loaded, in address order
  std::vector<int> _deck;
  int _last = -1;
  bool _wasPlaying = false;
  ragduel::assets::AssetsManager* _assetsManager = nullptr;
  engine::Ref<engine::Component> _player;
};

}  // namespace ragduel::scenes
