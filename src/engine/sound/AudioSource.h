#pragma once
// AudioSource: a component that plays one AudioClip. 2D by default (centred, no distance
// attenuation); SetSpatial(true) places a mono clip at its object's Transform each frame.
//
// States (IsPlaying is true only in Playing; a paused source is not playing):
//   Stopped --Play--> Playing --Pause--> Paused --Unpause--> Playing
//   Playing, Paused --Stop, disable, SetClip--> Stopped
//   Playing --a non-looping clip reaches its end--> Stopped (seen at the audio system's update)
//   Play while Playing or Paused restarts from the beginning.
//   Playing --a non-looping clip reaches its end with a clip queued--> Playing the queued clip
//
// Queue: one clip may wait to follow the current one on the same source, with no gap between
// them (the mix goes on from the next sample). It needs the current clip's channel count and
// rate. When it takes over (seen at the audio system's update) it becomes Clip(), counts as a
// started playback and QueuedStarts() goes up. SetClip, Stop, disabling and the end of the
// playback drop it; a looping clip holds it back until it stops looping.
//
// A playing source is either voiced (an OpenAL source mixes it) or virtual (silent; its time runs
// at the rate the voice would have played, advanced once per frame by the unscaled frame delta).
// Sources become virtual when the output is off, when the voices run out, and when no
// AudioSystem exists; so flows waiting for the end of a sound see the same timing in every case.
// Play, volume, pitch and the rest never fail: bad values are clamped, NaN is ignored.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/detail/AlDevice.h"

namespace ragduel::engine::sound {

class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr float MaxPitch = 16.0f;

  ~AudioSource() override;

  // Playbacks started on this thread so far (every accepted Play, heard or not, and every queued
  // clip that took over).
  static std::uint64_t StartedCount();

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // Stops a playback of the previous clip.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Queues `clip` to follow the current one (replacing a clip queued before); false, with nothing
  // queued, when there is no current clip or `clip` has another channel count or rate.
  bool QueueClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& QueuedClip() const { return _queued; }
  // How many queued clips have taken over on this source so far.
  std::uint64_t QueuedStarts() const { return _queuedStarts; }

  // From the beginning, or from a time set while stopped. Refused with a warning without a clip or
  // while the component is not active and enabled.
  void Play();
  void Pause();
  void Unpause();
  void Stop();
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  // Playing or paused without a voice: its time runs but it is not heard.
  bool IsVirtual() const { return _state != State::Stopped && _voice < 0; }

  float Volume() const { return _volume; }  // 0..1
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }  // playback rate: 2 is an octave up and twice as fast; 0..MaxPitch
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);

  SoundGroup Group() const { return _group; }
  void SetGroup(SoundGroup group);

  bool Spatial() const { return _spatial; }
  void SetSpatial(bool spatial);
  float MinDistance() const { return _minDistance; }  // metres
  float MaxDistance() const { return _maxDistance; }  // metres
  // Full volume up to `minDistance`, inverse-distance rolloff to `maxDistance`, flat beyond.
  void SetDistances(float minDistance, float maxDistance);

  // Seconds into the clip (within the clip for a looping one); 0 when stopped unless a start time
  // was set. SetTime is clamped to the clip.
  float Time() const;
  void SetTime(float seconds);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  detail::VoiceParams Params() const;
  void ParamsChanged();
  // Runs the virtual clock by `seconds` of real time; false when a non-looping clip ended.
  bool Advance(float seconds);
  void Ended();
  void StartQueued();

  std::shared_ptr<AudioClip> _clip;
  std::shared_ptr<AudioClip> _queued;  // follows _clip; may be null
  bool _queuedOnVoice = false;         // _queued sits in the voice's buffer queue
  std::uint64_t _queuedStarts = 0;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _spatial = false;
  SoundGroup _group = SoundGroup::Effects;
  float _minDistance = 1.0f;    // metres
  float _maxDistance = 500.0f;  // metres
  State _state = State::Stopped;
  double _time = 0.0;              // seconds into the clip while virtual; the start time while stopped
  int _voice = -1;                 // voice index in _system's device, -1 when virtual or stopped
  AudioSystem* _system = nullptr;  // tracks this playback; not owned, clears this when it goes
  std::uint64_t _startOrder = 0;   // when Play was called, for choosing a voice to take over
};

}  // namespace ragduel::engine::sound
