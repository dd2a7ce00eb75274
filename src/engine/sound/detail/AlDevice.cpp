/*
 * Wraps OpenAL devices and drives a pool of sources by index. OpenDevice and OpenLoopback differ
 * in how they get a device and context; Finish then makes the context current and creates the
 * sources, and on failure the half-built object's destructor cleans up. The AL calls act on the
 * current context, so this one must still be current whenever a later method runs. A clip is
 * uploaded once by BufferFor and its buffer shared by the voices, until SweepBuffers finds the
 * clip gone.
 */
#include "engine/sound/detail/AlDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/sound/AudioClip.h"

namespace ragduel::engine::sound::detail {
namespace {

ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* Context(void* context) { return static_cast<ALCcontext*>(context); }

// Our left-handed world to OpenAL's right-handed one.
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

std::unique_ptr<AlDevice> AlDevice::OpenDevice(const std::string& name, int maxVoices, bool limiter,
                                               std::string& reason) {
  std::unique_ptr<AlDevice> device(new AlDevice());
  device->_device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device->_device) {
    reason = name.empty() ? "no default audio device" : "no audio device named \"" + name + "\"";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, limiter ? ALC_TRUE : ALC_FALSE, 0};
  device->_context = alcCreateContext(Device(device->_device), attributes);
  // The device runs at a rate of its own, so it is asked for it; the loopback gets its rate from
  // the caller.
  ALCint frequency = 0;
  alcGetIntegerv(Device(device->_device), ALC_FREQUENCY, 1, &frequency);
  device->_frequency = frequency;
  if (!device->Finish(maxVoices, reason)) return nullptr;
  return device;
}

std::unique_ptr<AlDevice> AlDevice::OpenLoopback(int frequency, int maxVoices, bool limiter, std::string& reason) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    reason = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  std::unique_ptr<AlDevice> device(new AlDevice());
  device->_loopback = true;
  device->_frequency = frequency;
  device->_device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device->_device) {
    reason = "cannot open the OpenAL loopback device";
    return nullptr;
  }
  // Asked before the context is made, so an unsupported rate gives a clear reason instead of a
  // failed context.
  if (!alcIsRenderFormatSupportedSOFT(Device(device->_device), frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    reason = "the loopback device cannot render stereo float at " + std::to_string(frequency) + " Hz";
    return nullptr;
  }
  // No HRTF: the same stereo panning as the speakers of the windowed game; the limiter as asked
  // (the game's mix has it, like its device; tests of the plain linear mix go without).
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               limiter ? ALC_TRUE : ALC_FALSE,
                               0};
  device->_context = alcCreateContext(Device(device->_device), attributes);
  if (!device->Finish(maxVoices, reason)) return nullptr;
  return device;
}

bool AlDevice::Finish(int maxVoices, std::string& reason) {
  if (!_context) {
    reason = "cannot create an OpenAL context";
    return false;
  }
  _threadLocal = alcIsExtensionPresent(Device(_device), "ALC_EXT_thread_local_context");
  if (_threadLocal) {
    // Kept for the destructor to restore. Null is possible here: it means the thread had no
    // context of its own.
    _previousContext = alcGetThreadContext();
    alcSetThreadContext(Context(_context));
  } else {
    _previousContext = alcGetCurrentContext();
    alcMakeContextCurrent(Context(_context));
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Clears an earlier error, so that the checks in the loop report alGenSources alone.
  alGetError();
  // As many voices as the device gives, up to the cap; a device may refuse well before it.
  for (int i = 0; i < maxVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    _voices.push_back(source);
  }
  if (_voices.empty()) {
    reason = "the audio device gives no sources";
    return false;
  }
  return true;
}

// The order matters: OpenAL refuses to delete a buffer that a source still holds, so sources go
// first; the AL objects need their context current; and the context has to stop being current
// before it is destroyed, and go before its device is closed.
AlDevice::~AlDevice() {
  if (_context) {
    for (ALuint source : _voices) alSourceStop(source);
    if (!_voices.empty()) alDeleteSources(static_cast<ALsizei>(_voices.size()), _voices.data());
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
    if (_threadLocal)
      alcSetThreadContext(Context(_previousContext));
    else
      alcMakeContextCurrent(Context(_previousContext));
    alcDestroyContext(Context(_context));
  }
  if (_device) alcCloseDevice(Device(_device));
}

void AlDevice::Render(std::span<float> out) {
  RAGDUEL_ASSERT(_loopback, "Render is for the loopback device");
  RAGDUEL_ASSERT(out.size() % Channels == 0, "Render needs whole stereo frames");
  if (!out.empty()) alcRenderSamplesSOFT(Device(_device), out.data(), static_cast<ALCsizei>(out.size() / Channels));
}

void AlDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
  ALfloat alPosition[3];
  // OpenAL takes both directions in one array, forward in the first three values and up in the
  // last three.
  ALfloat orientation[6];
  ToAl(position, alPosition);
  ToAl(forward, orientation);
  ToAl(up, orientation + 3);
  alListenerfv(AL_POSITION, alPosition);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AlDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

// Looks the clip up by id and uploads it on first use, so voices playing the same clip share a
// buffer. OpenAL copies the samples, so the map can hold the clip weakly without keeping it alive.
unsigned AlDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto found = _buffers.find(clip->Id());
  if (found != _buffers.end()) return found->second.id;
  ALuint id = 0;
  alGenBuffers(1, &id);
  const auto data = clip->Data();
  alBufferData(id, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
               static_cast<ALsizei>(data.size_bytes()), clip->Frequency());
  _buffers.emplace(clip->Id(), Buffer{clip, id});
  return id;
}

void AlDevice::Start(int voice, const std::shared_ptr<AudioClip>& clip, const std::shared_ptr<AudioClip>& next,
                     const VoiceParams& params, float offset) {
  const ALuint source = Voice(voice);
  // A playing source would refuse a change of its buffer, so it is stopped first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // an empty queue
  ALuint buffer = BufferFor(clip);
  alSourceQueueBuffers(source, 1, &buffer);
  if (next) Queue(voice, next);
  Apply(voice, params);
  // The offset counts through the queued buffers, so it is set after they are in place, and before
  // the play call so that the start of the clip is not heard.
  alSourcef(source, AL_SEC_OFFSET, offset);
  alSourcePlay(source);
}

void AlDevice::Queue(int voice, const std::shared_ptr<AudioClip>& clip) {
  ALuint buffer = BufferFor(clip);
  alSourceQueueBuffers(Voice(voice), 1, &buffer);
}

int AlDevice::Played(int voice) const {
  ALint processed = 0;
  alGetSourcei(Voice(voice), AL_BUFFERS_PROCESSED, &processed);
  return processed;
}

// count must not exceed Played: OpenAL refuses to unqueue a buffer that is still pending, and then
// drops none. The returned ids are ignored, because _buffers goes on owning them for other voices.
void AlDevice::DropPlayed(int voice, int count) {
  std::vector<ALuint> buffers(static_cast<std::size_t>(count));
  alSourceUnqueueBuffers(Voice(voice), count, buffers.data());
}

void AlDevice::Apply(int voice, const VoiceParams& params) {
  const ALuint source = _voices.at(static_cast<std::size_t>(voice));
  alSourcef(source, AL_GAIN, params.gain);
  // OpenAL refuses a pitch of 0; the smallest positive one stands in for "frozen".
  alSourcef(source, AL_PITCH, std::max(params.pitch, 1e-4f));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
  // With the inverse clamped model and rolloff 1 the gain between the two limits is minDistance /
  // distance: a minDistance of 2 heard from 4 m gives 0.5. Rolloff 0 switches this off for
  // non-spatial voices.
  alSourcef(source, AL_REFERENCE_DISTANCE, params.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, params.maxDistance);
  alSourcef(source, AL_ROLLOFF_FACTOR, params.spatial ? 1.0f : 0.0f);
  SetPosition(voice, params.spatial ? params.position : Vec3(0.0f));
}

void AlDevice::SetPosition(int voice, Vec3 position) {
  ALfloat alPosition[3];
  ToAl(position, alPosition);
  alSourcefv(_voices.at(static_cast<std::size_t>(voice)), AL_POSITION, alPosition);
}

void AlDevice::Release(int voice) {
  const ALuint source = _voices.at(static_cast<std::size_t>(voice));
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // also empties the queue
}

void AlDevice::Pause(int voice) { alSourcePause(_voices.at(static_cast<std::size_t>(voice))); }

// Playing a paused source goes on from where it stopped, but a stopped one would start over from
// its first buffer.
void AlDevice::Resume(int voice) { alSourcePlay(_voices.at(static_cast<std::size_t>(voice))); }

bool AlDevice::Finished(int voice) const {
  // Starts as stopped, so a query that fails counts as finished and the source can still be ended.
  ALint state = AL_STOPPED;
  alGetSourcei(_voices.at(static_cast<std::size_t>(voice)), AL_SOURCE_STATE, &state);
  return state == AL_STOPPED || state == AL_INITIAL;
}

float AlDevice::Offset(int voice) const {
  ALfloat seconds = 0.0f;
  alGetSourcef(_voices.at(static_cast<std::size_t>(voice)), AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AlDevice::SetOffset(int voice, float seconds) {
  alSourcef(_voices.at(static_cast<std::size_t>(voice)), AL_SEC_OFFSET, seconds);
}

void AlDevice::SweepBuffers() {
  for (auto it = _buffers.begin(); it != _buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = _buffers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ragduel::engine::sound::detail
