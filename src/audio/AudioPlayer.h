#pragma once
// AudioPlayer: a scene component that plays the sound its key names in the AudioConfig on its
// audio source. At construction (injection) it picks the operation for the record's class
// (SingleAudioData or PlaylistAudioData), injects it and hands it the data; a key without a record
// (or a record of another class) leaves it without operation, silent, with no message. Disabling
// it stops its sound. OnCallback: true when a playback (or a playlist's last entry) ended by
// itself, false when it was stopped.
//
// AutoAudioPlayer starts its sound whenever it is enabled, once it is constructed.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "audio/AudioManager.h"
#include "audio/AudioPlayerData.h"
#include "audio/IAudioOperation.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace ragduel::audio {

struct AudioPlayerDef {
  engine::sound::AudioSource* audioSource = nullptr;  // on this object or another; not owned
  std::string key;
};

class AudioPlayer : public engine::Component, public engine::di::Injectable<AudioPlayer> {
 public:
  AudioPlayer();
  explicit AudioPlayer(AudioPlayerDef def);

  void Construct(AudioManager& audioManager, engine::di::Resolver& resolver);

  virtual engine::Task<> Play();
  virtual void Pause();
  virtual void Resume();
  virtual engine::Task<> Stop();
  virtual void Mute();
  virtual void Unmute();

  bool IsConstructed() const { return _isConstructed; }
  // Null for a player without operation.
  IAudioOperation* Operation() const { return _operation.get(); }
  const std::string& Key() const { return _key; }
  engine::sound::AudioSource* Source() const { return _audioSource.Get(); }
  AudioCallback& OnCallback() { return *_callback; }

 protected:
  void OnDisable() override;

  engine::Ref<engine::sound::AudioSource> _audioSource;  // authored
  std::string _key;                                      // authored
  std::shared_ptr<AudioCallback> _callback = std::make_shared<AudioCallback>();
  std::map<std::type_index, std::shared_ptr<IAudioOperation>> _dataOperations;
  std::shared_ptr<IAudioOperation> _operation;  // chosen at construction; null when none fits
  bool _isConstructed = false;
};

class AutoAudioPlayer final : public AudioPlayer {
 public:
  using AudioPlayer::AudioPlayer;

 protected:
  void OnEnable() override;

 private:
  engine::Task<> PlayOnceConstructed(std::uint64_t enabling);
  std::uint64_t _enablings = 0;  // only the latest enabling's wait starts the sound
};

}  // namespace ragduel::audio
