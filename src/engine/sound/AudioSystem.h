#pragma once
// AudioSystem: the sound output of one Application, created once after it and destroyed before it
// (it registers itself as a frame system and as this thread's current audio system). Modes:
//   Device    the system's output device, mixed in real time by OpenAL (the windowed game).
//   Loopback  OpenAL Soft's loopback device, mixed by us at each frame for exactly the frame's
//             unscaled delta, so it needs no sound card and repeats exactly; the mix can be kept
//             for reading back (tests).
//   Off       no OpenAL at all (--no-sound); every source is virtual.
// No device falls back to loopback with one warning; no loopback falls back to off.
//
// Voices: a fixed pool of OpenAL sources (at most `maxVoices`, fewer if the device refuses).
// A Play with no free voice takes over the voice of the oldest-started non-looping source, which
// goes on unheard (virtual) until its end; if every voice plays a looping sound, the new source
// plays unheard with a warning. Virtual sources get a voice back, at their current time, as soon
// as one is free.
//
// Headroom: every source is mixed `headroom` below its own level, and OpenAL Soft's output
// limiter (on unless the settings turn it off) catches what still reaches full scale, so the
// mix never clips. The loopback mix goes through the same limiter as the device.
//
// Ducking: an effect that starts loud (its gain times its clip's peak at or above
// `ducking.triggerLevel`) turns the music group down to `ducking.depth` at once, holds it for
// `ducking.hold` seconds after the last such start, then brings it back over `ducking.release`.
//
// Per frame (the Render hook, after LateUpdate): the ducking envelope, listener and 3D positions,
// the loopback mix (handed to the mix output, if any), then ended voices, queued clips taking
// over and virtual clocks, then freed voices go to virtual sources.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/detail/AlDevice.h"

namespace ragduel::engine::sound {

class AudioSource;

enum class AudioOutput { Device, Loopback, Off };

struct DuckingSettings {
  float triggerLevel = 0.75f;  // an effect's gain x its clip's peak (0..1) that ducks; above 1: never
  float depth = 0.4f;          // music gain factor while ducked (about -8 dB)
  float hold = 0.15f;          // seconds at full depth after the last loud start
  float release = 0.5f;        // seconds back to full music volume
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName{};                       // Device: empty for the system's default output
  int frequency = 44100;                          // Loopback: Hz
  int maxVoices = 32;                             // OpenAL sources in the pool
  bool captureLoopback = false;                   // keep every mixed frame until TakeCapturedSamples
  float headroom = 1.0f;                          // factor on every source's gain, 0..1 (the game mixes 0.35: about -9 dB)
  bool outputLimiter = true;                      // OpenAL Soft's output limiter on the mix (device and loopback)
  DuckingSettings ducking{.triggerLevel = 2.0f};  // off unless asked for
};

// Receives each loopback mix as it is made: interleaved stereo float frames at OutputFrequency().
using MixOutput = std::function<void(std::span<const float>)>;

class AudioSystem final : public IFrameSystem {
 public:
  // `application` must outlive this system.
  explicit AudioSystem(Application& application, AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The newest live audio system of this thread, or none.
  static AudioSystem* TryCurrent();

  // The mode that runs, after fallbacks.
  AudioOutput Output() const { return _output; }
  int OutputFrequency() const { return _device ? _device->Frequency() : 0; }  // Hz; 0 when off
  static constexpr int OutputChannels = detail::AlDevice::Channels;

  float MasterVolume() const { return _masterVolume; }  // 0..1, scales every source
  void SetMasterVolume(float volume);
  // 0..1, scales the sources of one group (as their volume does); NaN is ignored.
  float GroupVolume(SoundGroup group) const { return _groupVolumes[static_cast<std::size_t>(group)]; }
  void SetGroupVolume(SoundGroup group, float volume);

  int VoiceCount() const { return static_cast<int>(_voiceOwners.size()); }
  int VoicesInUse() const;
  // Playing or paused sources this system tracks.
  int ActiveSources() const { return static_cast<int>(_active.size()); }
  // Device buffers held for clips (a clip nobody holds loses its buffer within 64 frames).
  std::size_t DeviceBufferCount() const { return _device ? _device->BufferCount() : 0; }

  // Loopback with capture: the interleaved stereo float frames mixed since the last call.
  std::vector<float> TakeCapturedSamples();
  // Loopback: every mix from now on also goes to `output` (an empty one stops that). A mix output
  // listens to the loopback as much as the capture does.
  void SetMixOutput(MixOutput output) { _mixOutput = std::move(output); }
  // Someone reads the loopback mix (the capture or a mix output).
  bool MixIsHeard() const { return _settings.captureLoopback || static_cast<bool>(_mixOutput); }

  // The music group's ducking factor right now (1 when not ducked).
  float DuckGain() const { return _duckGain; }

  void Render() override;

 private:
  friend class AudioSource;

  // Called by AudioSource; each keeps `source` and the pool consistent.
  void Begin(AudioSource& source);
  void End(AudioSource& source);
  void PauseVoice(AudioSource& source);
  void UnpauseVoice(AudioSource& source);
  void ApplyParams(AudioSource& source);
  float VoiceOffset(const AudioSource& source) const;
  void SetVoiceOffset(AudioSource& source, float seconds);

  // A free voice, else (with `takeOver`) the voice of the oldest-started non-looping source.
  int FindVoice(bool takeOver);
  void StartVoice(AudioSource& source, int voice);
  void ReleaseVoice(AudioSource& source);
  void MixLoopback(float seconds);
  void UpdatePlacement();
  void ReapAndAdvance(float seconds);
  void GiveFreeVoices();
  // A voiced source whose current clip has played to its end goes on with its queued one.
  void TakeOverQueued(AudioSource& source);
  void Queue(AudioSource& source);
  // Starts the ducking of the music when `source` begins loud.
  void DuckFor(const AudioSource& source);
  void UpdateDucking(float seconds);
  // The gain factor of `group` on top of its volume: the headroom and, for music, the ducking.
  float GroupGain(SoundGroup group) const;

  Application& _application;
  AudioSettings _settings;
  AudioOutput _output = AudioOutput::Off;
  std::unique_ptr<detail::AlDevice> _device;  // null when off
  std::vector<AudioSource*> _voiceOwners;     // by voice index; null when free; not owned
  std::vector<AudioSource*> _active;          // in the order they started; not owned
  float _masterVolume = 1.0f;
  std::array<float, 2> _groupVolumes{1.0f, 1.0f};
  double _framesOwed = 0.0;  // loopback: fractional frames the clock is ahead of the mix
  std::vector<float> _mix;
  std::vector<float> _captured;
  MixOutput _mixOutput;
  float _duckGain = 1.0f;
  float _duckHold = 0.0f;  // seconds left at full depth
  std::int64_t _updates = 0;
  AudioSystem* _previous = nullptr;  // restored as current when this one goes
};

}  // namespace ragduel::engine::sound
