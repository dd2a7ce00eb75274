#pragma once
// AudioPlayerData: what an audio player hands to its operation — the record, the source to play
// on and the player's callback (true: a playback, or a playlist's last entry, ended by itself;
// false: it was stopped). The callback is shared so that a playback outliving its player raises
// an event that still exists.
#include <memory>

#include "attributes/Contracts.h"
#include "audio/AudioData.h"
#include "engine/core/Event.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::audio {

using AudioCallback = engine::Event<bool>;

class AudioPlayerData final : public attributes::IData {
 public:
  AudioPlayerData(std::shared_ptr<audio::AudioData> audioData, engine::Ref<engine::sound::AudioSource> audioSource,
                  std::shared_ptr<AudioCallback> callback)
      : _audioData(std::move(audioData)), _audioSource(std::move(audioSource)), _callback(std::move(callback)) {}

  const std::shared_ptr<audio::AudioData>& AudioData() const { return _audioData; }
  const engine::Ref<engine::sound::AudioSource>& AudioSource() const { return _audioSource; }
  const std::shared_ptr<AudioCallback>& Callback() const { return _callback; }

 private:
  std::shared_ptr<audio::AudioData> _audioData;
  engine::Ref<engine::sound::AudioSource> _audioSource;
  std::shared_ptr<AudioCallback> _callback;  // may be null
};

}  // namespace ragduel::audio
