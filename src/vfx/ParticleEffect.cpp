/*
 * Reads an authored effect into a particle system definition that already holds the defaults, so
 * absent members keep them. Read takes all members first and then checks the limits on the result.
 */
#include "vfx/ParticleEffect.h"

#include "engine/animation/CurveContent.h"

namespace ragduel::vfx {

namespace {

using engine::json::ContentReader;
using engine::particles::ColorGradient;
using engine::particles::ColorKey;
using engine::particles::FloatRange;

struct GradientKey {
  float time = 0.0f;
  engine::Vec4 color{1.0f};
};

// Only the registration done by the initializer matters, and it runs during static initialization;
// nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool GradientKeyRegistered =
    engine::json::ContentTypes::Register<GradientKey>("ColorKey", [](ContentReader& r, GradientKey& key) {
      r.Field("time", key.time);
      r.Field("color", key.color);
    });

// The pair starts from the current range, so a missing member writes the default back unchanged.
void ReadRange(ContentReader& r, std::string_view name, FloatRange& range) {
  engine::Vec2 pair{range.min, range.max};
  r.OptionalField(name, pair);
  range = {pair.x, pair.y};
}

// The caller does the test and passes its result as ok; this only reports a failure under the
// member's name, which is why it also serves limits that allow 0.
void Positive(ContentReader& r, std::string_view name, bool ok, std::string_view what) {
  if (!ok) r.ExpectedOfMember(name, what);
}

}  // namespace

engine::particles::ParticleSystemDef ParticleEffect::Defaults() {
  engine::particles::ParticleSystemDef def;
  def.randomSource = engine::particles::RandomSource::Effects;
  def.colorOverLifetime = ColorGradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
  return def;
}

void ParticleEffect::Read(ContentReader& r, ParticleEffect& effect) {
  auto& d = effect.system;
  r.OptionalField("duration", d.duration);
  r.OptionalField("looping", d.looping);
  r.OptionalField("rateOverTime", d.rateOverTime);
  r.OptionalField("burstCount", d.burstCount);
  ReadRange(r, "lifetime", d.startLifetime);
  ReadRange(r, "speed", d.startSpeed);
  ReadRange(r, "size", d.startSize);
  r.OptionalField("color", d.startColor);
  r.OptionalField("coneAngle", d.coneAngle);
  r.OptionalField("gravity", d.gravity);
  r.OptionalField("speedOverLifetime", d.speedOverLifetime);
  r.OptionalField("sizeOverLifetime", d.sizeOverLifetime);
  std::vector<GradientKey> keys;
  // Asking first matters: without the member, keys would stay empty and an empty gradient would
  // replace the default fade.
  if (r.Has("colorOverLifetime")) {
    r.Field("colorOverLifetime", keys);
    std::vector<ColorKey> colorKeys;
    for (const GradientKey& key : keys) colorKeys.push_back({key.time, key.color});
    d.colorOverLifetime = ColorGradient(std::move(colorKeys));
  }
  r.OptionalField("maxParticles", d.maxParticles);
  r.OptionalField("useUnscaledTime", d.useUnscaledTime);
  r.OptionalField("emitAlongPath", d.emitAlongPath);
  // Both ends are tested, since ReadRange does not put them in order.
  Positive(r, "lifetime", d.startLifetime.min > 0.0f && d.startLifetime.max > 0.0f, "two lifetimes above 0 seconds");
  Positive(r, "maxParticles", d.maxParticles >= 0, "0 or more");
  Positive(r, "burstCount", d.burstCount >= 0, "0 or more");
  Positive(r, "rateOverTime", d.rateOverTime >= 0.0f, "0 or more particles per second");
}

}  // namespace ragduel::vfx
