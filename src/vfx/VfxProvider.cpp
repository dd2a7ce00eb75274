/*
 * Turns collisions into particle bursts that grow with the impact speed. OnCollisionEnter filters
 * by layer and contact, then Burst asks StrengthOf for the strength, picks a system and emits. The
 * mediator hands its own collisions to the providers it gathered in Start.
 */
#include "vfx/VfxProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

namespace ragduel::vfx {

using engine::physics::Collision;

VfxProvider::VfxProvider(VfxProviderDef def)
    : _particleEmitCount(def.particleEmitCount), _layerMask(def.layerMask), _impact(def.impact) {
  _particleSystems.assign(def.particleSystems.begin(), def.particleSystems.end());
}

float VfxProvider::StrengthOf(float speed) const {
  // Written as a negated greater-than, so a NaN speed is rejected along with one equal to the
  // minimum. Strength 0 is still a burst, so "none" needs a negative value.
  if (_impact.minVelocity > 0.0f && !(speed > _impact.minVelocity)) return -1.0f;
  // Also keeps the division below from having a zero or negative divisor.
  if (!(_impact.maxVelocity > _impact.minVelocity)) return 1.0f;
  // With minimum 2 and maximum 10, a speed of 4 gives (4 - 2) / 8 = 0.25.
  return std::clamp((speed - _impact.minVelocity) / (_impact.maxVelocity - _impact.minVelocity), 0.0f, 1.0f);
}

bool VfxProvider::OnMaskedLayer(const Collision& collision) const {
  return collision.collider && _layerMask.Contains(collision.collider->GetGameObject().Layer());
}

void VfxProvider::OnCollisionEnter(const Collision& collision) {
  if (!OnMaskedLayer(collision) || collision.contacts.empty()) return;
  const engine::physics::ContactPoint& contact = collision.contacts.front();
  // The full relative speed counts, not just its part along the normal, so a glancing contact is
  // as strong as a head-on one.
  Burst(contact.point, contact.normal, glm::length(collision.relativeVelocity));
}

void VfxProvider::Burst(engine::Vec3 point, engine::Vec3 normal, float speed) {
  if (_particleSystems.empty()) return;
  const float strength = StrengthOf(speed);
  if (strength < 0.0f) return;
  const int pick = engine::Random::Effects().Range(0, static_cast<int>(_particleSystems.size()));
  engine::particles::ParticleSystem* system = _particleSystems[static_cast<std::size_t>(pick)].Get();
  // A pick that lands on a destroyed system drops the burst; no other system is tried.
  if (!system) return;
  // With minScale 0.5 and strength 0.25 the scale is 0.5 + 0.25 * 0.5 = 0.625, and an emit count
  // of 10 rounds from 6.25 to 6.
  const float scale = _impact.minScale + strength * (1.0f - _impact.minScale);
  int count = static_cast<int>(std::lround(static_cast<float>(_particleEmitCount) * scale));
  // A count of 1 at scale 0.25 would round to 0; it is raised to 1, while an authored 0 stays 0.
  if (_particleEmitCount > 0) count = std::max(count, 1);
  system->PlaceAt(point, normal);
  system->Emit(
      count, {.sizeScale = scale, .speedScale = scale, .tint = glm::mix(_impact.slowTint, _impact.fastTint, strength)});
}

void VfxMediator::Start() {
  _vfxProviders.clear();
  for (VfxProvider* provider : GetGameObject().GetComponentsInChildren<VfxProvider>(true))
    _vfxProviders.emplace_back(provider);
}

void VfxMediator::OnCollisionEnter(const Collision& collision) {
  // Each provider applies its own mask and impact settings, so one contact can burst from several.
  for (auto& each : _vfxProviders)
    if (VfxProvider* provider = each.Get()) provider->OnCollisionEnter(collision);
}

}  // namespace ragduel::vfx
