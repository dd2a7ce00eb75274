#pragma once
// PlaylistAudioOperation: plays the single sounds of a PlaylistAudioData one entry per Play.
// The play order is a permutation of the keys' indices (shuffled with the shared shuffle, and
// reshuffled at every loop, for a random sequence). Each Play advances to the next entry, loads
// its clip when the key differs from the last one (revoking it at once when not reusable: the
// source keeps its copy), applies volume, pitch and looping, and completes when the entry ends;
// after the last entry it raises the callback with true, and with auto-play the next Play starts
// by itself. A finished non-looping playlist stays at its end. No fades for playlist entries.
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
  bool _isStarting = false;  // an entry's clip is loading: a second Play would skip an entry
};

}  // namespace ragduel::audio
