#pragma once
// EffectsConfig: the "effects" section of content/fighter.json, what a fighter shows of its fight
// besides the blades' own hit sparks (those are "sparks"):
//   "metalSparks"  blade on blade: a burst from the contact, sized and coloured by its speed
//   "flesh"        a hit a body part takes: a burst from the contact, the same way
//   "fallDust"     the bones in "fallBones" striking the floor (a fallen fighter)
//   "chargeTrail", "chargeGlow"  a charged blade's streak and glow (linear RGB)
//   "flash"        the struck part's flash: colour, seconds, damage of a full flash, faintest one
//   "stepDust", "victory"  keys of content/vfx.json: a step's dust (at each "stepEvent" of the
//                  animator, under the lower of "feet"), the player's victory burst
// Each burst is { "particles": <ParticleEffect>, "systems": n, "emitCount": n, "impact": <ImpactScale> }.
#include <string>
#include <vector>

#include "vfx/HitFlash.h"
#include "vfx/ParticleEffect.h"
#include "vfx/VfxProvider.h"

namespace ragduel::scenes {

struct BurstConfig {
  vfx::ParticleEffect particles;
  int systems = 1;  // candidate systems a burst picks from
  int emitCount = 0;
  vfx::ImpactScale impact;
};

struct EffectsConfig {
  BurstConfig metalSparks;
  BurstConfig flesh;
  BurstConfig fallDust;
  std::vector<std::string> fallBones;
  vfx::ParticleEffect chargeTrail;
  engine::Vec3 chargeGlow{0.0f};
  vfx::HitFlashDef flash;
  std::string stepDust;  // none: no step dust
  std::string stepEvent = "Footstep";
  std::vector<std::string> feet;
  std::string victory;   // none: no victory burst
  bool enabled = false;  // the section was authored
};

}  // namespace ragduel::scenes
