#pragma once
// Headless sound fixtures: an application with an audio system in a chosen mode, tone clips,
// sources on fresh objects, and measurements of the loopback mix.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/sound/Sound.h"
#include "support/Fixtures.h"

namespace ragduel::testing {

namespace sound = engine::sound;

constexpr int MixRate = 44100;  // Hz; 735 frames per 1/60 s frame

// A sine tone (mono, 16-bit) of `hz` for `seconds` at `rate`.
inline std::shared_ptr<sound::AudioClip> Tone(float hz, float seconds, int rate = MixRate) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
  return sound::AudioClip::FromFloatSamples("tone", samples, 1, rate);
}

// One channel (0 left, 1 right) of interleaved stereo frames [first, last).
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, std::size_t first = 0,
                                  std::size_t last = SIZE_MAX) {
  std::vector<float> out;
  for (std::size_t f = first; f < std::min(last, stereo.size() / 2); ++f) out.push_back(stereo[2 * f + channel]);
  return out;
}

inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// The quietest RMS over consecutive windows of `window` frames of one channel.
inline float QuietestWindow(const std::vector<float>& channel, std::size_t window) {
  float quietest = 1e9f;
  for (std::size_t first = 0; first + window <= channel.size(); first += window) {
    double sum = 0.0;
    for (std::size_t i = first; i < first + window; ++i) sum += static_cast<double>(channel[i]) * channel[i];
    quietest = std::min(quietest, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
  }
  return quietest;
}

inline float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

inline int ZeroCrossings(const std::vector<float>& samples) {
  int count = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  return count;
}

class SoundFixture : public AppFixture {
 protected:
  void TearDown() override {
    audio.reset();
    AppFixture::TearDown();
  }

  // The plain linear mix (no limiter) unless `settings` say otherwise.
  sound::AudioSystem& Open(sound::AudioOutput output, int maxVoices = 32) {
    return Open({.output = output, .maxVoices = maxVoices, .outputLimiter = false});
  }
  sound::AudioSystem& Open(sound::AudioSettings settings) {
    audio.reset();
    settings.frequency = MixRate;
    settings.captureLoopback = true;
    audio = std::make_unique<sound::AudioSystem>(*app, settings);
    return *audio;
  }

  sound::AudioSource& Source(std::shared_ptr<sound::AudioClip> clip, const char* name = "Source") {
    auto& source = Create(name).AddComponent<sound::AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }

  // Frames ticked (1/60 s each) until `source` stops playing, at most `limit`.
  int FramesUntilStopped(const sound::AudioSource& source, int limit = 600) {
    int frames = 0;
    while (source.IsPlaying() && frames < limit) {
      Tick();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<sound::AudioSystem> audio;  // goes before the application in TearDown
};

}  // namespace ragduel::testing
