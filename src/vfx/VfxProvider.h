#pragma once
// VfxProvider: contact bursts from a few particle systems of its scene. On a contact with an
// object whose layer is in the mask, it picks one of its systems uniformly at random, moves it to
// the first contact point, turns its forward axis along that point's normal and emits the burst.
// A VfxMediator forwards its own contacts to the providers below it.
//
// Impact: a burst is sized and coloured by the contact's speed. Strength t = clamp((speed − min) /
// (max − min), 0, 1) (1 when max is 0); contacts at or below `minVelocity` burst nothing (0: every
// contact bursts). The count, size and speed of the burst are scaled by mix(minScale, 1, t), its
// colour tinted by mix(slowTint, fastTint, t). The defaults leave every burst as authored.
// Randomness (the pick, the particles) comes from the effects generator.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Collision.h"

namespace ragduel::vfx {

struct ImpactScale {
  float minVelocity = 0.0f;  // m/s; at or below: no burst
  float maxVelocity = 0.0f;  // m/s of a full-strength burst; 0: every burst at full strength
  float minScale = 1.0f;     // count, size and speed of the weakest burst, relative to the strongest
  engine::Vec4 slowTint{1.0f};
  engine::Vec4 fastTint{1.0f};
};

struct VfxProviderDef {
  std::vector<engine::particles::ParticleSystem*> particleSystems{};  // held weakly
  std::int32_t particleEmitCount = 0;
  engine::LayerMask layerMask{};
  ImpactScale impact{};
};

class VfxProvider : public engine::Component, public engine::physics::ICollisionListener {
 public:
  VfxProvider() = default;
  explicit VfxProvider(VfxProviderDef def);

  void OnCollisionEnter(const engine::physics::Collision& collision) override;

  // 0..1 for a contact at `speed` m/s; negative when it bursts nothing.
  float StrengthOf(float speed) const;
  std::size_t SystemCount() const { return _particleSystems.size(); }

 protected:
  // Whether the contact's other object is on a layer of the mask.
  bool OnMaskedLayer(const engine::physics::Collision& collision) const;
  // One burst at `point` along `normal` for an impact of `speed` m/s.
  void Burst(engine::Vec3 point, engine::Vec3 normal, float speed);

 private:
  std::vector<engine::Ref<engine::particles::ParticleSystem>> _particleSystems;  // authored
  std::int32_t _particleEmitCount = 0;                                           // authored, at full strength
  engine::LayerMask _layerMask;                                                  // authored
  ImpactScale _impact;                                                           // authored
};

// VfxMediator: forwards its object's contacts to every VfxProvider collected before its first
// frame from its object and all its children (inactive ones too) that still exists.
class VfxMediator final : public engine::Component, public engine::physics::ICollisionListener {
 public:
  void OnCollisionEnter(const engine::physics::Collision& collision) override;
  std::size_t ProviderCount() const { return _vfxProviders.size(); }

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<VfxProvider>> _vfxProviders;
};

}  // namespace ragduel::vfx
