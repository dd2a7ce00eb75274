#pragma once
// AudioPlayer: a scene component that plays the sound its key names in the AudioConfig on its
// audio source. At construction (injection) it picks the operation for the record's class
// (SingleAudioData or PlaylistAudioData), injects it and hands it the data; a key without a record
// (or a record of another class) leaves it without operation, silent, with no message. Disabling
// it stops its sound. OnCallback: true when a playback (or a playlist's last entry) ended by
// itself, false when it was stopped.
//
// Variants: a player may name further keys of single sounds, variants of its own key's sound
// (two grunts, two swishes). Each Play then picks one from a deck shuffled with the shared
// shuffle generator: every variant is heard once before any is heard again, and no variant twice
// in a row. The variants share the player's source and callback, so a play of one variant while
// another sounds restarts the sound (the one before reports false); Pause, Resume, Mute and
// Unmute reach the variant last picked, Stop every variant. A player whose key names a playlist
// ignores its variants.
//
// AutoAudioPlayer starts its sound whenever it is enabled, once it is constructed.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioPlayerData.h"
#include "audio/IAudioOperation.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace ragduel::audio {

struct AudioPlayerDef {
  engine::sound::AudioSource* audioSource = nullptr;  // on this object or another; not owned
  std::string key;
  std::vector<std::string> variants{};  // further keys of single sounds, variants of `key`'s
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
  // Null for a player without operation; with variants, the one last picked.
  IAudioOperation* Operation() const { return _operation.get(); }
  // The operations of the key and its variants, in the def's order (empty for a player without
  // operation; just the key's for a playlist).
  const std::vector<std::shared_ptr<IAudioOperation>>& Variants() const { return _variants; }
  const std::string& Key() const { return _key; }
  const std::vector<std::string>& VariantKeys() const { return _variantKeys; }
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

 private:
  void PickVariant();

  std::vector<std::string> _variantKeys;                    // authored
  std::vector<std::shared_ptr<IAudioOperation>> _variants;  // the key's operation first
  std::vector<int> _deck;                                   // variants still to come in this round
  int _lastVariant = -1;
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
