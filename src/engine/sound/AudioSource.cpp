/*
 * Runs the state of one playback and passes each change on to the audio system that tracks it, if
 * there is one. Play hands the source over through Begin; a restart, a stop and destruction take
 * it back through End. While a voice is held, the position comes from the device; otherwise _time
 * is the clock, moved on by Advance. With no system, Update runs that clock and ends the playback
 * itself.
 */
#include "engine/sound/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sound/AudioSystem.h"

namespace ragduel::engine::sound {
namespace {

thread_local std::uint64_t nextStartOrder = 1;  // per thread, like the application
thread_local std::uint64_t startedCount = 0;

}  // namespace

AudioSource::~AudioSource() {
  if (_system) _system->End(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again returns before Stop, so a running playback and its queued clip
  // carry on.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
  _time = 0.0;
}

bool AudioSource::QueueClip(std::shared_ptr<AudioClip> clip) {
  if (!clip || !_clip || clip->Channels() != _clip->Channels() || clip->Frequency() != _clip->Frequency()) return false;
  // A clip queued before that has just taken over on the voice is the current one from here on.
  if (_system) _system->TakeOverQueued(*this);
  _queued = std::move(clip);
  if (_system) _system->Queue(*this);
  return true;
}

// Needs a queued clip. The exchange also empties the slot, so another clip can be queued behind
// the new current one.
void AudioSource::StartQueued() {
  _clip = std::exchange(_queued, nullptr);
  ++_queuedStarts;
  ++startedCount;
}

void AudioSource::Play() {
  if (!_clip) {
    Log::Warning("sound", "Play ignored: audio source '" + GetGameObject().Name() + "' has no clip");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("sound", "Play ignored: audio source '" + GetGameObject().Name() + "' is not active and enabled");
    return;
  }
  // Only a restart rewinds. From Stopped, _time is kept, which is how a time given to SetTime
  // beforehand becomes the starting point.
  if (_state != State::Stopped) {
    if (_system) _system->End(*this);
    _time = 0.0;
  }
  _state = State::Playing;
  _startOrder = nextStartOrder++;
  ++startedCount;
  if (AudioSystem* system = _system ? _system : AudioSystem::TryCurrent()) system->Begin(*this);
}

std::uint64_t AudioSource::StartedCount() { return startedCount; }

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  if (_system) _system->PauseVoice(*this);
}

void AudioSource::Unpause() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  if (_system) _system->UnpauseVoice(*this);
}

void AudioSource::Stop() {
  if (_system) _system->End(*this);
  _state = State::Stopped;
  // Also forgets a start time set while stopped, so SetTime has to come after Stop.
  _time = 0.0;
  _queued = nullptr;
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would return NaN unchanged, so it is turned away before it can be stored.
  if (std::isnan(volume)) return;
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ParamsChanged();
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  _pitch = std::clamp(pitch, 0.0f, MaxPitch);
  ParamsChanged();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == _loop) return;
  _loop = loop;
  ParamsChanged();
  // A voice that stops looping picks up the clip held back for it (and one that starts, drops it).
  if ((_queued || _queuedOnVoice) && _system) _system->Queue(*this);
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ParamsChanged();
}

void AudioSource::SetSpatial(bool spatial) {
  _spatial = spatial;
  ParamsChanged();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  if (std::isnan(minDistance) || std::isnan(maxDistance)) return;
  _minDistance = std::max(minDistance, 0.01f);
  // The far distance is never below the near one: SetDistances(5, 2) stores 5 and 5.
  _maxDistance = std::max(maxDistance, _minDistance);
  ParamsChanged();
}

float AudioSource::Time() const {
  // A voice index of 0 or more implies that _system is set, which is why it is used without a null
  // check here, in SetTime and in ParamsChanged.
  if (_voice >= 0) return _system->VoiceOffset(*this);
  return static_cast<float>(_time);
}

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds) || !_clip) return;
  // Just short of the end, so a set time never reads as "ended" by itself.
  const double end = std::max(0.0, static_cast<double>(_clip->Length()) - 1.0 / _clip->Frequency());
  _time = std::clamp(static_cast<double>(seconds), 0.0, end);
  if (_voice >= 0) _system->SetVoiceOffset(*this, static_cast<float>(_time));
}

void AudioSource::SetGroup(SoundGroup group) {
  _group = group;
  ParamsChanged();
}

void AudioSource::Update() {
  // Without an audio system nobody else runs the clock of this playback.
  if (!_system && _state == State::Playing && !Advance(engine::Time::UnscaledDeltaTime())) Ended();
}

void AudioSource::OnDisable() { Stop(); }

detail::VoiceParams AudioSource::Params() const {
  detail::VoiceParams params;
  // Mute only zeroes the gain, so the playback's time runs on and unmuting is heard further into
  // the clip.
  params.gain = _mute ? 0.0f : _volume * (_system ? _system->GroupGain(_group) : 1.0f);
  params.pitch = _pitch;
  params.loop = _loop;
  // OpenAL places only mono buffers; a stereo clip stays 2D whatever the setting.
  params.spatial = _spatial && _clip && _clip->Channels() == 1;
  params.position = GetTransform().Position();
  params.minDistance = _minDistance;
  params.maxDistance = _maxDistance;
  return params;
}

void AudioSource::ParamsChanged() {
  if (_voice >= 0) _system->ApplyParams(*this);
}

// A paused or stopped source returns true, since false is kept for a playback that ran out.
bool AudioSource::Advance(float seconds) {
  if (_state != State::Playing) return true;
  double length = _clip ? _clip->Length() : 0.0;
  _time += static_cast<double>(seconds) * _pitch;
  while (_time >= length) {
    // The length test keeps fmod from dividing by zero. In a 2 s loop, a time of 5.1 wraps to 1.1
    // however many rounds one step covered.
    if (_loop && length > 0.0) {
      _time = std::fmod(_time, length);
      return true;
    }
    if (!_queued) return false;
    // The overshoot carries into the queued clip: at 2.2 s with a 2 s clip, the next one starts
    // 0.2 s in. The loop then tests that clip's own length, as a long step may pass its end too.
    _time -= length;
    StartQueued();
    length = _clip->Length();
  }
  return true;
}

// Resets only this source's own fields and, unlike Stop, does not call End on the system.
void AudioSource::Ended() {
  _state = State::Stopped;
  _time = 0.0;
  _queued = nullptr;
}

}  // namespace ragduel::engine::sound
