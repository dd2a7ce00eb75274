/*
 * Fills audio records either from a Def built in code or from JSON, and draws the pitch for one
 * play. Both paths end with a clip contract in place, and reading a single sound checks its fades
 * last, once times and curves are all in.
 */
#include "audio/AudioData.h"

#include "engine/animation/CurveContent.h"
#include "engine/core/Random.h"

namespace ragduel::audio {

SingleAudioData::SingleAudioData(Def def)
    : _audioClipContract(std::make_shared<audio::AudioClipLoadContract>(
          engine::assets::AssetReferenceT<engine::sound::AudioClip>(std::move(def.clipAddress)))),
      _volume(def.volume),
      _pitch(def.pitch),
      _randomPitch(def.randomPitch),
      _pitchAmplitude(def.pitchAmplitude),
      _loop(def.loop),
      _reusable(def.reusable),
      _fadeInTime(def.fadeInTime),
      _fadeInCurve(std::move(def.fadeInCurve)),
      _fadeOutTime(def.fadeOutTime),
      _fadeOutCurve(std::move(def.fadeOutCurve)) {}

float SingleAudioData::DrawPitch() const {
  if (!_randomPitch) return _pitch;
  // With pitch 1 and amplitude 0.1 each play gets a value from 0.9 to 1.1; amplitude 0 leaves just
  // the pitch.
  return engine::Random::Engine().Range(_pitch - _pitchAmplitude, _pitch + _pitchAmplitude);
}

void SingleAudioData::Read(engine::json::ContentReader& r, SingleAudioData& d) {
  // Filled before it replaces the record's default contract, so the member is not null at any
  // point.
  auto contract = std::make_shared<audio::AudioClipLoadContract>();
  r.Field("_audioClipContract", *contract);
  d._audioClipContract = std::move(contract);
  // An entry without "_volume" or "_pitch" keeps the member default of 0, whereas a Def starts
  // both at 1.
  r.OptionalField("_volume", d._volume);
  r.OptionalField("_pitch", d._pitch);
  r.OptionalField("_randomPitch", d._randomPitch);
  r.OptionalField("_pitchAmplitude", d._pitchAmplitude);
  r.OptionalField("_loop", d._loop);
  r.OptionalField("_reusable", d._reusable);
  r.OptionalField("_fadeInTime", d._fadeInTime);
  r.OptionalField("_fadeInCurve", d._fadeInCurve);
  r.OptionalField("_fadeOutTime", d._fadeOutTime);
  r.OptionalField("_fadeOutCurve", d._fadeOutCurve);
  // An empty curve evaluates to 0: the fade would be silence, then a jump.
  if (d._fadeInTime > 0.0f && d._fadeInCurve.Empty()) r.Fail("a positive \"_fadeInTime\" needs a \"_fadeInCurve\"");
  if (d._fadeOutTime > 0.0f && d._fadeOutCurve.Empty()) r.Fail("a positive \"_fadeOutTime\" needs a \"_fadeOutCurve\"");
}

void PlaylistAudioData::Read(engine::json::ContentReader& r, PlaylistAudioData& d) {
  r.Field("_keys", d._keys);
  r.OptionalField("_randomSequence", d._randomSequence);
  r.OptionalField("_loop", d._loop);
  r.OptionalField("_autoPlayNext", d._autoPlayNext);
}

}  // namespace ragduel::audio
