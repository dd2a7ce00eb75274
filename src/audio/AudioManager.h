#pragma once
// AudioManager: resolves sound keys through the audio configuration (one shared instance, an entry
// point for the whole run).
#include <memory>
#include <string>

#include "audio/AudioConfig.h"

namespace ragduel::audio {

class AudioManager {
 public:
  void Construct(std::shared_ptr<AudioConfig> audioConfig) { _audioConfig = std::move(audioConfig); }
  void Initialize() {}

  // None when the key is missing.
  std::shared_ptr<AudioData> GetAudioData(const std::string& key) const {
    return _audioConfig ? _audioConfig->GetAudioData(key) : nullptr;
  }
  const AudioConfig* Config() const { return _audioConfig.get(); }

 private:
  std::shared_ptr<AudioConfig> _audioConfig;
};

}  // namespace ragduel::audio
