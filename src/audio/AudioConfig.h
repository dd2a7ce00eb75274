#pragma once
// AudioConfig: every sound and playlist of the game by key (content/audio.json):
//   { "_audioDatas": { "HitMetal": { "$type": "SingleAudioData",
//                                    "_audioClipContract": { "_assetReference": "sounds/hit_metal_1" },
//                                    "_volume": 0.9, "_pitch": 1, "_randomPitch": true, ... },
//                      "Music": { "$type": "PlaylistAudioData", "_keys": ["MusicFight", "MusicLobby"] } } }
// A playlist key that names no SingleAudioData is an error at load.
#include <map>
#include <memory>
#include <string>

#include "audio/AudioData.h"

namespace ragduel::audio {

class AudioConfig {
 public:
  AudioConfig() = default;
  explicit AudioConfig(std::map<std::string, std::shared_ptr<AudioData>> audioDatas)
      : _audioDatas(std::move(audioDatas)) {}

  // None when the key is missing.
  std::shared_ptr<AudioData> GetAudioData(const std::string& key) const;
  const std::map<std::string, std::shared_ptr<AudioData>>& AudioDatas() const { return _audioDatas; }

  static void Read(engine::json::ContentReader& r, AudioConfig& config);

 private:
  std::map<std::string, std::shared_ptr<AudioData>> _audioDatas;  // never null values
};

// Registers the audio records and the clip contract with engine/json (once; true). Called by the
// inline variable below, so every program that includes this header can read an AudioConfig.
bool RegisterAudioContent();
inline const bool AudioContentRegistered = RegisterAudioContent();

}  // namespace ragduel::audio
