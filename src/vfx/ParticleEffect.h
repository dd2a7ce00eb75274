#pragma once
// ParticleEffect: the authored look of one effect's particle system (content "ParticleEffect"):
//   { "duration": 0.1, "burstCount": 24, "lifetime": [0.3, 0.6], "speed": [1, 3], "size": [0.03, 0.06],
//     "color": [1, 0.8, 0.4, 1], "colorOverLifetime": [{"time": 0, "color": [1,1,1,1]}, ...],
//     "sizeOverLifetime": <curve>, "coneAngle": 40, "gravity": [0, -9.81, 0], "maxParticles": 64 }
// Every member is optional (the ParticleSystemDef defaults); "colorOverLifetime" defaults to a
// fade from opaque to clear. Effects always draw from the effects generator, so an effect never
// moves what the fight draws. Lifetimes must be above 0 and counts 0 or more.
#include "engine/json/ContentReader.h"
#include "engine/particles/Particles.h"

namespace ragduel::vfx {

struct ParticleEffect {
  engine::particles::ParticleSystemDef system = Defaults();

  static engine::particles::ParticleSystemDef Defaults();
  static void Read(engine::json::ContentReader& r, ParticleEffect& effect);
};

inline const bool ParticleEffectRegistered =
    engine::json::ContentTypes::Register<ParticleEffect>("ParticleEffect", &ParticleEffect::Read);

}  // namespace ragduel::vfx
