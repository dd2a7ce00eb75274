#pragma once
// ChargeGlow: shows that a blade is charged. While its DamageProvider holds a full charge, the
// blade's trail systems emit (a faint streak that follows the swing) and its renderers glow; when
// the charge is spent (its next contact, or the provider switched off) the trails stop emitting,
// the streak fades out with its last particles and the glow goes. Read once per frame after the
// updates, so it shows what the physics steps of the frame left.
#include <vector>

#include "combat/DamageProvider.h"
#include "engine/core/Component.h"
#include "engine/particles/Particles.h"
#include "engine/render/Renderer.h"

namespace ragduel::vfx {

struct ChargeGlowDef {
  combat::DamageProvider* damageProvider = nullptr;          // held weakly
  std::vector<engine::particles::ParticleSystem*> trails{};  // held weakly; looping emitters
  std::vector<engine::render::Renderer*> renderers{};        // held weakly; the blade's look
  engine::render::Color glow{0.12f, 0.2f, 0.35f, 1.0f};      // linear RGB while charged
};

class ChargeGlow final : public engine::Component {
 public:
  explicit ChargeGlow(ChargeGlowDef def);

  bool IsShown() const { return _shown; }
  // The blade was rebuilt: the glow leaves the old one and watches this provider and look.
  void Follow(combat::DamageProvider* damageProvider, std::vector<engine::render::Renderer*> renderers);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Show(bool shown);

  engine::Ref<combat::DamageProvider> _damageProvider;
  std::vector<engine::Ref<engine::particles::ParticleSystem>> _trails;
  std::vector<engine::Ref<engine::render::Renderer>> _renderers;
  engine::render::Color _glow;
  bool _shown = false;
};

}  // namespace ragduel::vfx
