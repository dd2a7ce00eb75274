#pragma once
// AlDevice: the one place that talks to OpenAL. Owns a device, its context, a fixed pool of AL
// sources ("voices", addressed by index) and the AL buffers of the clips played on it. While it
// lives its context is current on the creating thread (thread-local where OpenAL supports it, so
// independent headless worlds on other threads keep their own); it restores the previous one when
// it goes. Main thread only.
//
// Coordinates: our world is left-handed (+X right, +Y up, +Z forward), OpenAL's is right-handed
// (forward is -Z). Positions and directions cross over with Z negated, which keeps +X on the right.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine::sound {
class AudioClip;
}

namespace ragduel::engine::sound::detail {

struct VoiceParams {
  float gain = 1.0f;  // already includes mute
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;        // false: centred on the listener, no distance attenuation
  Vec3 position{0.0f};         // world metres, for spatial voices
  float minDistance = 1.0f;    // metres: full volume up to here
  float maxDistance = 500.0f;  // metres: no further attenuation beyond
};

class AlDevice {
 public:
  static constexpr int Channels = 2;  // loopback output is interleaved stereo float

  // The system's output device (empty name: the default one), or null with `reason` filled.
  // `limiter`: OpenAL Soft's output limiter holds the mix under full scale.
  static std::unique_ptr<AlDevice> OpenDevice(const std::string& name, int maxVoices, bool limiter,
                                              std::string& reason);
  // A device mixed only when Render asks, at `frequency` Hz; null with `reason` filled.
  static std::unique_ptr<AlDevice> OpenLoopback(int frequency, int maxVoices, bool limiter, std::string& reason);
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  bool IsLoopback() const { return _loopback; }
  int Frequency() const { return _frequency; }
  int VoiceCount() const { return static_cast<int>(_voices.size()); }

  // Mixes out.size() / Channels frames into `out` (loopback only).
  void Render(std::span<float> out);

  void SetListener(Vec3 position, Vec3 forward, Vec3 up);
  void SetMasterGain(float gain);

  // Starts `clip` on a voice from `offset` seconds, with `next` (may be null) queued after it.
  // Voices play buffer queues, so a clip queued while one plays follows it without a gap.
  void Start(int voice, const std::shared_ptr<AudioClip>& clip, const std::shared_ptr<AudioClip>& next,
             const VoiceParams& params, float offset);
  // Queues `clip` after what the voice plays; it must have the same channels and rate.
  void Queue(int voice, const std::shared_ptr<AudioClip>& clip);
  // Buffers the voice has played to their end and still holds; DropPlayed gives `count` back.
  int Played(int voice) const;
  void DropPlayed(int voice, int count);
  void Apply(int voice, const VoiceParams& params);
  void SetPosition(int voice, Vec3 position);
  // Stops the voice and detaches its buffer, so the clip may be freed.
  void Release(int voice);
  void Pause(int voice);
  void Resume(int voice);
  // The voice has played to its end (or was never started).
  bool Finished(int voice) const;
  float Offset(int voice) const;  // seconds from the start of the first buffer the voice holds
  void SetOffset(int voice, float seconds);

  // Deletes the buffers of clips nobody holds any more.
  void SweepBuffers();
  std::size_t BufferCount() const { return _buffers.size(); }

 private:
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned id = 0;
  };

  AlDevice() = default;
  bool Finish(int maxVoices, std::string& reason);
  unsigned Voice(int voice) const { return _voices.at(static_cast<std::size_t>(voice)); }
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);

  void* _device = nullptr;   // ALCdevice*
  void* _context = nullptr;  // ALCcontext*
  void* _previousContext = nullptr;
  bool _threadLocal = false;  // the context was made current with alcSetThreadContext
  bool _loopback = false;
  int _frequency = 0;  // Hz
  std::vector<unsigned> _voices;
  std::unordered_map<std::uint64_t, Buffer> _buffers;  // by clip id
};

}  // namespace ragduel::engine::sound::detail
