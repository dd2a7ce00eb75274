/*
 * Builds 16-bit clips from audio files or from samples in memory. Probe and Load share one header
 * check and so refuse a header for the same reasons; Probe stops there, while Load goes on to
 * decode the samples. Each way of making a clip ends in the constructor, which asserts the sample
 * layout, measures the peak and takes the next id.
 */
#include "engine/sound/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/core/Assert.h"

namespace ragduel::engine::sound {
namespace {

// Atomic because clips may be made on several loading threads at once.
std::atomic<std::uint64_t> nextClipId{1};

// Lets a unique_ptr own the handle, so each early error return closes the file too.
struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

Error FileError(const std::filesystem::path& file, const std::string& place, const std::string& what) {
  return Error{file.string() + ": " + place + ": " + what};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : _name(std::move(name)), _data(std::move(samples)), _channels(channels), _frequency(frequency) {
  RAGDUEL_ASSERT(channels == 1 || channels == 2, "an audio clip has one or two channels");
  RAGDUEL_ASSERT(frequency > 0, "an audio clip needs a positive sample rate");
  RAGDUEL_ASSERT(_data.size() % static_cast<std::size_t>(channels) == 0,
                 "an audio clip's sample count must be a multiple of its channel count");
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits. That sample
  // gives 32768 / 32767, just above 1, which the min below brings back to 1.
  for (std::int16_t sample : _data) peak = std::max(peak, std::abs(int{sample}));
  _peak = std::min(1.0f, static_cast<float>(peak) / 32767.0f);
  // Relaxed order is enough: the ids only have to differ, and no other data is published through
  // the counter.
  _id = nextClipId.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromFloatSamples(std::string name, std::span<const float> samples, int channels,
                                                       int frequency) {
  std::vector<std::int16_t> converted(samples.size());
  std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) {
    // NaN would be undefined in the conversion; it becomes silence.
    const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within range and makes the two ends symmetric: -1 becomes -32767,
    // and 0.5 gives 16383.5, which rounds to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
  });
  return FromSamples(std::move(name), std::move(converted), channels, frequency);
}

namespace {

using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens `file` and checks its header; the error names the file and what is wrong.
Result<SndFile> OpenChecked(const std::filesystem::path& file, SF_INFO& info) {
  SndFile handle(sf_open(file.c_str(), SFM_READ, &info));
  // With no handle to ask, a null argument makes libsndfile report the error of the failed open.
  if (!handle) return FileError(file, "cannot read audio", sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    return FileError(file, "channels", "expected 1 or 2, got " + std::to_string(info.channels));
  if (info.samplerate <= 0)
    return FileError(file, "sample rate", "expected a positive rate, got " + std::to_string(info.samplerate));
  if (info.frames <= 0) return FileError(file, "samples", "expected at least one sample frame, got none");
  // Checked before Load sizes its buffer from this count. At the limit a stereo clip takes 2^26 *
  // 2 samples of 2 bytes, 256 MiB.
  if (info.frames > AudioClip::MaxFrames)
    return FileError(
        file, "samples",
        "expected at most " + std::to_string(AudioClip::MaxFrames) + " frames, got " + std::to_string(info.frames));
  return handle;
}

}  // namespace

Status AudioClip::Probe(const std::filesystem::path& file) {
  // Zeroed because libsndfile reads the format field on opening, and it must be 0 for files that
  // carry their own header.
  SF_INFO info{};
  auto opened = OpenChecked(file, info);
  if (!opened) return opened.GetError();
  return Success();
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& file) {
  SF_INFO info{};
  auto opened = OpenChecked(file, info);
  if (!opened) return opened.GetError();
  SndFile handle = std::move(opened).Value();

  // Float files are scaled to the 16-bit range instead of being clipped at +-1 LSB.
  sf_command(handle.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  // The buffer counts samples while the read below counts frames: 1000 stereo frames need 2000
  // elements.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(handle.get(), samples.data(), info.frames);
  // The header can promise more than the data holds. A short read fails the whole load, so no clip
  // ends in a tail of zeros that was never decoded.
  if (read != info.frames)
    return FileError(file, "data",
                     "expected " + std::to_string(info.frames) + " frames, read " + std::to_string(read) + " (" +
                         sf_strerror(handle.get()) + ")");
  return FromSamples(file.filename().string(), std::move(samples), info.channels, info.samplerate);
}

}  // namespace ragduel::engine::sound
