/*
 * Polls the provider's charge once per frame and passes it to Show, which switches trails and
 * emission only when the state changes.
 */
#include "vfx/ChargeGlow.h"

namespace ragduel::vfx {

ChargeGlow::ChargeGlow(ChargeGlowDef def) : _damageProvider(def.damageProvider), _glow(def.glow) {
  _trails.assign(def.trails.begin(), def.trails.end());
  _renderers.assign(def.renderers.begin(), def.renderers.end());
}

void ChargeGlow::Follow(combat::DamageProvider* damageProvider, std::vector<engine::render::Renderer*> renderers) {
  // Runs before the list is replaced, so the old renderers go dark; with _shown now false, the
  // next LateUpdate lights the new ones if their provider is charged.
  Show(false);
  _damageProvider = damageProvider;
  _renderers.assign(renderers.begin(), renderers.end());
}

void ChargeGlow::LateUpdate() {
  const combat::DamageProvider* provider = _damageProvider.Get();
  Show(provider && provider->IsActiveAndEnabled() && provider->IsCharged());
}

void ChargeGlow::OnDisable() { Show(false); }

void ChargeGlow::Show(bool shown) {
  if (shown == _shown) return;
  _shown = shown;
  for (auto& each : _trails)
    if (engine::particles::ParticleSystem* trail = each.Get()) shown ? trail->Play() : trail->Stop();
  const engine::render::Color glow = shown ? _glow : engine::render::Color::Black();
  for (auto& each : _renderers)
    if (engine::render::Renderer* renderer = each.Get()) renderer->SetEmission(glow);
}

}  // namespace ragduel::vfx
