#pragma once
// Audio data records, authored in the audio configuration (content/audio.json) under string keys:
//   SingleAudioData    one clip with volume, pitch (optionally random around it), looping, the
//                      reusable rule and fades along animation curves
//   PlaylistAudioData  keys of single sounds, in order or shuffled, optionally looping and moving on
// Unauthored values are zero, false or empty. Shared and read-only for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "attributes/DataRecords.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/json/ContentReader.h"
#include "engine/sound/AudioClip.h"
#include "services/assets/AddressableContracts.h"

namespace ragduel::audio {

using AudioClipLoadContract = services::assets::AddressableLoadContractT<engine::sound::AudioClip>;

class AudioData : public attributes::SerializedData {};

class SingleAudioData final : public AudioData {
 public:
  // Never null once read: users of one record share its contract (and so its loaded clip).
  const std::shared_ptr<AudioClipLoadContract>& AudioClipContract() const { return _audioClipContract; }
  float Volume() const { return _volume; }
  float Pitch() const { return _pitch; }
  bool RandomPitch() const { return _randomPitch; }
  float PitchAmplitude() const { return _pitchAmplitude; }
  bool Loop() const { return _loop; }
  bool Reusable() const { return _reusable; }
  float FadeInTime() const { return _fadeInTime; }  // seconds; 0 or less: none
  const engine::animation::AnimationCurve& FadeInCurve() const { return _fadeInCurve; }
  float FadeOutTime() const { return _fadeOutTime; }  // seconds; 0 or less: none
  const engine::animation::AnimationCurve& FadeOutCurve() const { return _fadeOutCurve; }

  // The pitch of one play: uniform in [Pitch - PitchAmplitude, Pitch + PitchAmplitude] with
  // RandomPitch (the engine generator), else Pitch.
  float DrawPitch() const;

  static void Read(engine::json::ContentReader& r, SingleAudioData& data);

  // Code-built records (tests, tools).
  struct Def {
    std::string clipAddress{};
    float volume = 1.0f;
    float pitch = 1.0f;
    bool randomPitch = false;
    float pitchAmplitude = 0.0f;
    bool loop = false;
    bool reusable = true;
    float fadeInTime = 0.0f;
    engine::animation::AnimationCurve fadeInCurve{};
    float fadeOutTime = 0.0f;
    engine::animation::AnimationCurve fadeOutCurve{};
  };
  SingleAudioData() = default;
  explicit SingleAudioData(Def def);

 private:
  std::shared_ptr<audio::AudioClipLoadContract> _audioClipContract = std::make_shared<audio::AudioClipLoadContract>();
  float _volume = 0.0f;
  float _pitch = 0.0f;
  bool _randomPitch = false;
  float _pitchAmplitude = 0.0f;
  bool _loop = false;
  bool _reusable = false;
  float _fadeInTime = 0.0f;
  engine::animation::AnimationCurve _fadeInCurve;  // volume factor over normalised time 0..1
  float _fadeOutTime = 0.0f;
  engine::animation::AnimationCurve _fadeOutCurve;  // volume factor over normalised time 0..1
};

class PlaylistAudioData final : public AudioData {
 public:
  PlaylistAudioData() = default;
  PlaylistAudioData(std::vector<std::string> keys, bool randomSequence, bool loop, bool autoPlayNext)
      : _keys(std::move(keys)), _randomSequence(randomSequence), _loop(loop), _autoPlayNext(autoPlayNext) {}

  const std::vector<std::string>& Keys() const { return _keys; }
  bool RandomSequence() const { return _randomSequence; }
  bool Loop() const { return _loop; }
  bool AutoPlayNext() const { return _autoPlayNext; }

  static void Read(engine::json::ContentReader& r, PlaylistAudioData& data);

 private:
  std::vector<std::string> _keys;  // keys of SingleAudioData records, in playlist order
  bool _randomSequence = false;    // reshuffled at every loop
  bool _loop = false;
  bool _autoPlayNext = false;
};

}  // namespace ragduel::audio
