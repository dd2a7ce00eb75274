#pragma once
// AudioClip: decoded 16-bit PCM, shared by every source that plays it (std::shared_ptr, no scene
// owner). Immutable once made, so one clip may sit on many sources at once. Samples are
// interleaved; a "frame" is one sample per channel. Mono clips can be placed in 3D; stereo clips
// always play as 2D (OpenAL does not spatialise multi-channel buffers).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace ragduel::engine::sound {

class AudioClip {
 public:
  // Longest clip we decode: about 25 minutes of 44.1 kHz stereo. A larger header is refused
  // rather than trusted with an allocation.
  static constexpr std::int64_t MaxFrames = std::int64_t{1} << 26;

  // Decodes a WAV, OGG/Vorbis, FLAC (whatever libsndfile reads) file with one or two channels.
  // Safe on worker threads (asset loading). The error names the file and the reason:
  // "sounds/hit.wav: cannot read audio: ...".
  static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& file);
  // Whether Load would take the file, from its header alone (channels, rate, length): the same
  // errors as Load without decoding the samples.
  static Status Probe(const std::filesystem::path& file);

  // From interleaved samples in memory. `channels` is 1 or 2, `frequency` (Hz) positive, and the
  // sample count a multiple of the channel count.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                int frequency);
  // Float samples in [-1, 1] (clamped) converted to 16 bits.
  static std::shared_ptr<AudioClip> FromFloatSamples(std::string name, std::span<const float> samples, int channels,
                                                     int frequency);

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int Frequency() const { return _frequency; }                                                      // Hz
  std::int64_t Samples() const { return static_cast<std::int64_t>(_data.size()) / _channels; }      // frames
  float Length() const { return static_cast<float>(static_cast<double>(Samples()) / _frequency); }  // seconds
  std::span<const std::int16_t> Data() const { return _data; }                                      // interleaved
  // The largest sample magnitude, 0..1 of full scale: how loud the clip can get at volume 1.
  float Peak() const { return _peak; }
  // Unique per clip for this process; the audio system keys its device buffers by it.
  std::uint64_t Id() const { return _id; }

  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string _name;
  std::vector<std::int16_t> _data;
  int _channels;
  int _frequency;
  float _peak = 0.0f;
  std::uint64_t _id;
};

}  // namespace ragduel::engine::sound
