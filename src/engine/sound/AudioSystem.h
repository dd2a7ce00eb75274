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
// Per frame (the Render hook, after LateUpdate): listener and 3D positions, the loopback mix,
// then ended voices and virtual clocks, then freed voices go to virtual sources.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/detail/AlDevice.h"

namespace ragduel::engine::sound {

class AudioSource;

enum class AudioOutput { Device, Loopback, Off };

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName{};      // Device: empty for the system's default output
  int frequency = 44100;         // Loopback: Hz
  int maxVoices = 32;            // OpenAL sources in the pool
  bool captureLoopback = false;  // keep every mixed frame until TakeCapturedSamples
};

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
  std::int64_t _updates = 0;
  AudioSystem* _previous = nullptr;  // restored as current when this one goes
};

}  // namespace ragduel::engine::sound
