#pragma once
// VfxSystem: the root component of every spawned effect template, an asset instance its provider
// pools. Its particle system is played by this component, never on its own: at the first
// post-update after the instance is activated, so the spawn has placed it by then (a new instance
// is built before the frame update, and placed when the spawn resumes after it).
//
// Lifetime: when the playback has stopped (its last particle gone), or the component is disabled,
// it raises OnReleased with itself; the provider then unsubscribes, deactivates it and pools it
// (the deactivation's own release is no longer heard).
//
// Template builder "VfxSystem" (content/catalog.json): { "particles": <ParticleEffect> }, and an
// optional "name"; the effect neither loops forever nor plays by itself.
#include "engine/particles/Particles.h"
#include "services/assets/IAssetInstance.h"

namespace ragduel::vfx {

class VfxSystem final : public services::assets::AssetInstance {
 public:
  // `particleSystem` (on this object or a child) is held weakly.
  explicit VfxSystem(engine::particles::ParticleSystem* particleSystem = nullptr);

  engine::particles::ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }
  // Scales the coming playback's particles (an impact's strength); reset at every activation.
  void SetEmitParams(const engine::particles::EmitParams& params) { _emitParams = params; }
  bool IsPlayPending() const { return _playPending; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnParticleSystemStopped(engine::particles::ParticleSystem& system);

  engine::Ref<engine::particles::ParticleSystem> _particleSystem;  // authored
  engine::SubscriptionId _stoppedSubscription = 0;
  engine::particles::EmitParams _emitParams;
  bool _playPending = false;  // activated; plays at the next post-update
};

}  // namespace ragduel::vfx
