#pragma once
// PlaylistAudioOperation: plays the single sounds of a PlaylistAudioData one entry per Play.
// The play order is a permutation of the keys' indices (shuffled with the shared shuffle, and
// reshuffled at every loop, for a random sequence). Each Play advances to the next entry, loads
// its clip when the key differs from the last one (revoking it at once when not reusable: the
// source keeps its copy), applies volume, pitch and looping, and completes when the entry ends;
// after the last entry it raises the callback with true, and with auto-play the next Play starts
// by itself. A finished non-looping playlist stays at its end. No fades for playlist entries.
//
// Gapless: the clips of reusable entries are loaded at Execute and kept while the operation
// lives, so an entry never waits for the disk at its turn. With auto-play, the next entry's clip
// is queued on the source behind the one playing (AudioSource::QueueClip) and takes over at the
// next sample; the entry that follows is then played on without restarting the source (its
// volume, pitch and looping applied as it takes over). A non-reusable entry is loaded at its turn,
// as ever, and starts after the one before has stopped.
// A Stop while an entry's clip is still loading cancels that entry: it never starts, and the
// callback says false once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetsManager.h"
#include "audio/AudioOperation.h"
#include "engine/di/Injectable.h"

namespace ragduel::audio {

class AudioManager;

class PlaylistAudioOperation final : public AudioOperation, public engine::di::Injectable<PlaylistAudioOperation> {
 public:
  void Construct(assets::AssetsManager& assetsManager, AudioManager& audioManager);

  engine::Task<> Play() override;
  engine::Task<> Stop() override;
  void Execute(attributes::IData* data) override;
  void Abort() override {}

  const std::string& CurrentKey() const { return _playlistKeys[static_cast<std::size_t>(_keysOrder[_orderIndex])]; }
  // None when the key names no SingleAudioData.
  std::shared_ptr<SingleAudioData> CurrentAudio() const;
  int OrderIndex() const { return _orderIndex; }
  const std::vector<int>& KeysOrder() const { return _keysOrder; }

 private:
  // Moves to the next entry; false when there is none to play.
  bool UpdateOrderIndex();
  // The key of the entry after the current one, without moving on (a random looping playlist
  // draws its next pass here, and UpdateOrderIndex then takes that pass); null when there is none.
  const std::string* PeekNextKey();
  engine::Task<> Preload(std::string key, std::shared_ptr<SingleAudioData> entry);
  // Plays the current entry: from the start, or (`continued`) already sounding on the source
  // because it was queued behind the entry before.
  engine::Task<> PlayEntry(bool continued);
  void ApplyEntry(const SingleAudioData& entry);
  void QueueNextEntry();

  assets::AssetsManager* _assetsManager = nullptr;  // shared instances of the container
  AudioManager* _audioManager = nullptr;
  std::vector<std::string> _playlistKeys;
  std::map<std::string, std::shared_ptr<SingleAudioData>> _playlist;  // null for a key without a record
  bool _randomSequence = false;
  bool _loop = false;
  bool _autoPlayNext = false;
  std::string _lastAudioKey;  // whose clip is on the source
  int _orderIndex = -1;       // position in _keysOrder; -1 before the first entry
  std::vector<int> _keysOrder;
  std::vector<int> _nextPassOrder;  // drawn ahead by PeekNextKey for a random looping playlist
  bool _isStarting = false;         // an entry's clip is loading: a second Play would skip an entry
  std::map<std::string, std::shared_ptr<engine::sound::AudioClip>> _clips;  // loaded ahead; kept
};

}  // namespace ragduel::audio
