/*
 * Turns damage events into a fading emission on the renderers. A hit sets the peak and the time
 * left, Update runs the time down, and Intensity derives the brightness from both.
 */
#include "vfx/HitFlash.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ragduel::vfx {

HitFlash::HitFlash(HitFlashDef def, combat::IDamageReceiver* receiver, std::vector<engine::render::Renderer*> renderers)
    : _def(def), _receiver(receiver) {
  _renderers.assign(renderers.begin(), renderers.end());
}

float HitFlash::Intensity() const {
  if (!(_remaining > 0.0f) || !(_def.duration > 0.0f)) return 0.0f;
  const float left = _remaining / _def.duration;
  // Halfway through, left is 0.5 and a quarter of the peak remains.
  return _peak * left * left;  // a sharp strike, a soft tail
}

void HitFlash::OnEnable() {
  if (combat::IDamageReceiver* receiver = _receiver.Get(); receiver && !_subscription)
    _subscription = receiver->OnDamageReceived().Subscribe([this](float damage) { OnDamageReceivedHandler(damage); });
}

void HitFlash::OnDisable() {
  if (combat::IDamageReceiver* receiver = _receiver.Get(); receiver && _subscription)
    receiver->OnDamageReceived().Unsubscribe(_subscription);
  _subscription = 0;
  _remaining = 0.0f;
  // Update stops with the component, so the glow has to be cleared here.
  Apply(0.0f);
}

void HitFlash::OnDamageReceivedHandler(float damage) {
  const float strength = _def.fullDamage > 0.0f ? std::clamp(damage / _def.fullDamage, 0.0f, 1.0f) : 1.0f;
  // Intensity is read before _remaining restarts, while it still describes the old flash. A hit of
  // 10 against 20 gives 0.5, but a flash still at 0.6 keeps 0.6.
  _peak = std::max(Intensity(), std::max(strength, _def.minIntensity));
  _remaining = _def.duration;
  Apply(Intensity());
}

void HitFlash::Update() {
  if (!(_remaining > 0.0f)) return;
  _remaining = std::max(0.0f, _remaining - engine::Time::DeltaTime());
  Apply(Intensity());
}

void HitFlash::Apply(float intensity) {
  const engine::render::Color glow{_def.color.r * intensity, _def.color.g * intensity, _def.color.b * intensity, 1.0f};
  for (auto& each : _renderers)
    if (engine::render::Renderer* renderer = each.Get()) renderer->SetEmission(glow);
}

}  // namespace ragduel::vfx
