/*
 * Shares a limited pool of device voices among the playing sources and moves all sound forward
 * once a frame. Begin puts a source in _active and tries to give it a voice; a source without one
 * stays in _active and runs on its own clock until End. _voiceOwners and the source's _voice
 * mirror each other, and StartVoice and ReleaseVoice are where that pair changes, so other code
 * goes through them. Render sets gains and positions first, then mixes the loopback, ends sources
 * and hands out the voices they freed.
 */
#include "engine/sound/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Profile.h"
#include "engine/core/Transform.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::engine::sound {
namespace {

// Live systems of one thread form a stack through _previous, so they have to be destroyed in the
// reverse order of their creation.
thread_local AudioSystem* current = nullptr;

// Unused buffers are swept this often (frames): cheap, and a freed clip's buffer goes soon enough.
constexpr std::int64_t SweepInterval = 64;

}  // namespace

AudioSystem::AudioSystem(Application& application, AudioSettings settings)
    : _application(application), _settings(std::move(settings)) {
  RAGDUEL_ASSERT(_settings.maxVoices > 0, "an audio system needs at least one voice");
  RAGDUEL_ASSERT(_settings.frequency > 0, "the loopback frequency must be positive");
  RAGDUEL_ASSERT(_settings.headroom > 0.0f && _settings.headroom <= 1.0f, "the headroom is a gain factor in (0, 1]");
  std::string reason;
  if (_settings.output == AudioOutput::Device) {
    _device = detail::AlDevice::OpenDevice(_settings.deviceName, _settings.maxVoices, _settings.outputLimiter, reason);
    if (_device) {
      _output = AudioOutput::Device;
    } else {
      Log::Warning("sound", "No audio output (" + reason + "): sound is mixed silently");
      _settings.output = AudioOutput::Loopback;
    }
  }
  if (_settings.output == AudioOutput::Loopback) {
    _device = detail::AlDevice::OpenLoopback(_settings.frequency, _settings.maxVoices, _settings.outputLimiter, reason);
    if (_device)
      _output = AudioOutput::Loopback;
    else
      Log::Warning("sound", "No loopback audio (" + reason + "): sound is off");
  }
  if (_device) _voiceOwners.assign(static_cast<std::size_t>(_device->VoiceCount()), nullptr);
  _application.AddSystem(*this);
  _previous = current;
  current = this;
}

AudioSystem::~AudioSystem() {
  // Playbacks still under way carry on as virtual ones, clocked by their own Update.
  for (AudioSource* source : _active) {
    ReleaseVoice(*source);  // keeps the time the voice had reached
    source->_system = nullptr;
  }
  _application.RemoveSystem(*this);
  current = _previous;
}

AudioSystem* AudioSystem::TryCurrent() { return current; }

void AudioSystem::SetMasterVolume(float volume) {
  if (std::isnan(volume)) return;
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_device) _device->SetMasterGain(_masterVolume);
}

void AudioSystem::SetGroupVolume(SoundGroup group, float volume) {
  if (std::isnan(volume)) return;
  _groupVolumes[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* source : _active)
    if (source->Group() == group) ApplyParams(*source);
}

int AudioSystem::VoicesInUse() const {
  return static_cast<int>(std::count_if(_voiceOwners.begin(), _voiceOwners.end(), [](auto* o) { return o; }));
}

std::vector<float> AudioSystem::TakeCapturedSamples() { return std::exchange(_captured, {}); }

float AudioSystem::GroupGain(SoundGroup group) const {
  return GroupVolume(group) * _settings.headroom * (group == SoundGroup::Music ? _duckGain : 1.0f);
}

void AudioSystem::DuckFor(const AudioSource& source) {
  if (source.Group() != SoundGroup::Effects || source.Mute() || !source.Clip()) return;
  const float level = source.Volume() * GroupVolume(SoundGroup::Effects) * source.Clip()->Peak();
  if (level >= _settings.ducking.triggerLevel) _duckHold = std::max(_duckHold, _settings.ducking.hold);
}

void AudioSystem::UpdateDucking(float seconds) {
  const DuckingSettings& ducking = _settings.ducking;
  float gain = _duckGain;
  if (_duckHold > 0.0f) {
    // Down at once: the voices' own gain smoothing keeps the step from clicking.
    gain = ducking.depth;
    _duckHold -= seconds;
    if (_duckHold < 1e-4f) _duckHold = 0.0f;  // frame deltas do not add up exactly
  } else if (gain < 1.0f) {
    // A straight ramp that takes release seconds from depth to 1: with depth 0.4 and release 0.5 a
    // frame of 0.1 s adds 0.6 * 0.1 / 0.5 = 0.12. A release of zero goes back in one step and
    // avoids the division.
    gain = ducking.release > 0.0f ? std::min(1.0f, gain + (1.0f - ducking.depth) * seconds / ducking.release) : 1.0f;
  }
  if (gain == _duckGain) return;
  _duckGain = gain;
  for (AudioSource* source : _active)
    if (source->Group() == SoundGroup::Music) ApplyParams(*source);
}

void AudioSystem::Begin(AudioSource& source) {
  RAGDUEL_ASSERT(!source._system, "an audio source began twice");
  source._system = this;
  _active.push_back(&source);
  DuckFor(source);
  if (!_device) return;
  // The source is already in _active, so when no voice is found it still runs to its end unheard
  // and GiveFreeVoices can pick it up later.
  const int voice = FindVoice(true);
  if (voice < 0) {
    Log::Warning("sound", "All " + std::to_string(VoiceCount()) + " audio voices play looping sounds: '" +
                              source.GetGameObject().Name() + "' plays unheard");
    return;
  }
  StartVoice(source, voice);
}

void AudioSystem::End(AudioSource& source) {
  if (source._system != this) return;
  ReleaseVoice(source);
  std::erase(_active, &source);
  source._system = nullptr;
}

void AudioSystem::PauseVoice(AudioSource& source) {
  if (source._voice >= 0) _device->Pause(source._voice);
}

void AudioSystem::UnpauseVoice(AudioSource& source) {
  if (source._voice >= 0) {
    _device->Resume(source._voice);
  } else if (_device) {
    // A source that lost its voice while paused needs a new one. Its state must have left Paused
    // before this call, because StartVoice pauses the voice of a source that is still Paused.
    const int voice = FindVoice(true);
    if (voice >= 0) StartVoice(source, voice);
  }
}

void AudioSystem::ApplyParams(AudioSource& source) {
  if (source._voice >= 0) _device->Apply(source._voice, source.Params());
}

float AudioSystem::VoiceOffset(const AudioSource& source) const {
  // The voice counts from its first buffer: a played clip not yet given back is still in front.
  float seconds = _device->Offset(source._voice);
  // With a 2 s clip played out and its successor 0.5 s in, the device reports 2.5 and the source's
  // own time is 0.5.
  if (source._queuedOnVoice && _device->Played(source._voice) > 0) seconds -= source._clip->Length();
  return std::max(0.0f, seconds);
}

void AudioSystem::Queue(AudioSource& source) {
  if (source._voice < 0) return;
  // A looping voice would loop its whole queue: its queued clip waits until it stops looping.
  const bool wanted = source._queued && !source._loop;
  if (!source._queuedOnVoice) {
    if (wanted) {
      _device->Queue(source._voice, source._queued);
      source._queuedOnVoice = true;
    }
    return;
  }
  // A queued buffer cannot be taken back from a voice: it starts again where it is, with the
  // queue it should have now.
  const int voice = source._voice;
  ReleaseVoice(source);
  StartVoice(source, voice);
}

// Moves the source on to its queued clip once the device has finished the first buffer. Dropping
// that buffer makes the queued one the first on the voice, so offsets count from its start again
// and _queuedOnVoice has to be cleared with it.
void AudioSystem::TakeOverQueued(AudioSource& source) {
  if (source._voice < 0 || !source._queuedOnVoice || _device->Played(source._voice) == 0) return;
  _device->DropPlayed(source._voice, 1);
  source._queuedOnVoice = false;
  source.StartQueued();
}

void AudioSystem::SetVoiceOffset(AudioSource& source, float seconds) { _device->SetOffset(source._voice, seconds); }

// Returns the lowest free index, or -1. A takeover only happens with the pool full, so each owner
// in the loop is non-null; the smallest _startOrder among non-looping owners loses its voice,
// paused ones included.
int AudioSystem::FindVoice(bool takeOver) {
  auto free = std::find(_voiceOwners.begin(), _voiceOwners.end(), nullptr);
  if (free != _voiceOwners.end()) return static_cast<int>(free - _voiceOwners.begin());
  if (!takeOver) return -1;
  AudioSource* oldest = nullptr;
  for (AudioSource* owner : _voiceOwners)
    if (!owner->_loop && (!oldest || owner->_startOrder < oldest->_startOrder)) oldest = owner;
  if (!oldest) return -1;
  const int voice = oldest->_voice;
  ReleaseVoice(*oldest);
  return voice;
}

void AudioSystem::StartVoice(AudioSource& source, int voice) {
  _voiceOwners[static_cast<std::size_t>(voice)] = &source;
  source._voice = voice;
  const bool queue = source._queued && !source._loop;
  _device->Start(voice, source._clip, queue ? source._queued : nullptr, source.Params(),
                 static_cast<float>(source._time));
  source._queuedOnVoice = queue;
  if (source._state == AudioSource::State::Paused) _device->Pause(voice);
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
  if (source._voice < 0) return;
  // The playback goes on virtually from where the voice was.
  TakeOverQueued(source);
  // Read before the device releases the voice, because stopping it loses the position; StartVoice
  // later passes this time back as the offset.
  source._time = VoiceOffset(source);
  source._queuedOnVoice = false;
  _device->Release(source._voice);
  _voiceOwners[static_cast<std::size_t>(source._voice)] = nullptr;
  source._voice = -1;
}

void AudioSystem::Render() {
  const Profile::Scope profile(ProfileSystem::Audio);
  const float seconds = _application.GetTime().unscaledDeltaTime;
  // Ducking and positions come before the mix so that this frame's samples already use them; ended
  // voices are reaped after it, so a sound that ends in this mix frees its voice within the same
  // frame.
  UpdateDucking(seconds);
  if (_device) {
    UpdatePlacement();
    if (_device->IsLoopback()) MixLoopback(seconds);
  }
  ReapAndAdvance(seconds);
  if (_device) {
    GiveFreeVoices();
    if (++_updates % SweepInterval == 0) _device->SweepBuffers();
  }
}

void AudioSystem::UpdatePlacement() {
  if (AudioListener* listener = AudioListener::Active()) {
    const Transform& transform = listener->GetTransform();
    _device->SetListener(transform.Position(), transform.Forward(), transform.Up());
  } else {
    _device->SetListener(Vec3(0.0f), Axis::Forward, Axis::Up);
  }
  for (AudioSource* owner : _voiceOwners)
    if (owner && owner->_spatial) _device->SetPosition(owner->_voice, owner->GetTransform().Position());
}

void AudioSystem::MixLoopback(float seconds) {
  // Whole frames only; the remainder is owed to the next update, so the mix never drifts from
  // the clock (60 updates of 1/60 s at 44.1 kHz mix exactly 44 100 frames).
  _framesOwed += static_cast<double>(seconds) * _device->Frequency();
  // At 22050 Hz an update of 0.01 s is 220.5 frames: 220 are mixed, 0.5 stays owed and the next
  // update mixes 221. The 1e-6 counts a sum just short of a whole number as whole, and the clamp
  // below drops the tiny negative rest that leaves.
  const auto frames = static_cast<std::size_t>(std::floor(_framesOwed + 1e-6));
  _framesOwed = std::max(0.0, _framesOwed - static_cast<double>(frames));
  _mix.resize(frames * OutputChannels);
  _device->Render(_mix);
  if (_settings.captureLoopback) _captured.insert(_captured.end(), _mix.begin(), _mix.end());
  if (_mixOutput && !_mix.empty()) _mixOutput(_mix);
}

void AudioSystem::ReapAndAdvance(float seconds) {
  // Index loop: ending a source removes it from _active.
  for (std::size_t i = 0; i < _active.size();) {
    AudioSource& source = *_active[i];
    // Comes before the end test so that a source whose two clips both ran out in one long frame
    // has moved to the second before it is ended.
    if (source._voice >= 0) TakeOverQueued(source);
    const bool ended = source._voice >= 0
                           ? source._state == AudioSource::State::Playing && _device->Finished(source._voice)
                           : !source.Advance(seconds);
    if (!ended) {
      ++i;
      continue;
    }
    // The source is detached first, so a Begin made from inside Ended passes the assert there; i
    // stays put because the next source has moved into this slot.
    End(source);
    source.Ended();
  }
}

// Serves sources in the order they began. It asks without a takeover, since otherwise virtual
// sources would take voices from sounding ones frame after frame.
void AudioSystem::GiveFreeVoices() {
  for (AudioSource* source : _active) {
    if (source->_voice >= 0 || source->_state != AudioSource::State::Playing) continue;
    const int voice = FindVoice(false);
    if (voice < 0) return;
    StartVoice(*source, voice);
  }
}

}  // namespace ragduel::engine::sound
