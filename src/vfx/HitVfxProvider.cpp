/*
 * Pairs a contact with the damage it dealt by comparing the physics times at which the two were
 * noted. Both handlers store their time and call BurstIfBoth, which acts on the second of them.
 */
#include "vfx/HitVfxProvider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"

namespace ragduel::vfx {

namespace {
double StepNow() { return engine::Time::State().fixedTime; }
}  // namespace

HitVfxProvider::HitVfxProvider(VfxProviderDef def, combat::IDamageReceiver* receiver)
    : VfxProvider(std::move(def)), _receiver(receiver) {}

void HitVfxProvider::OnEnable() {
  if (combat::IDamageReceiver* receiver = _receiver.Get(); receiver && !_subscription)
    _subscription = receiver->OnDamageReceived().Subscribe([this](float) { OnDamageReceivedHandler(); });
}

void HitVfxProvider::OnDisable() {
  if (combat::IDamageReceiver* receiver = _receiver.Get(); receiver && _subscription)
    receiver->OnDamageReceived().Unsubscribe(_subscription);
  _subscription = 0;
}

void HitVfxProvider::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (!OnMaskedLayer(collision) || collision.contacts.empty()) return;
  _contactStep = StepNow();
  _point = collision.contacts.front().point;
  _normal = collision.contacts.front().normal;
  _speed = glm::length(collision.relativeVelocity);
  BurstIfBoth();
}

void HitVfxProvider::OnDamageReceivedHandler() {
  _damageStep = StepNow();
  BurstIfBoth();
}

void HitVfxProvider::BurstIfBoth() {
  // Exact comparison of doubles works here because both are copies of the same fixed clock, not
  // separately computed times.
  if (_contactStep < 0.0 || _contactStep != _damageStep) return;
  // Using up both marks keeps a further contact or damage event in this step from bursting again
  // on its own.
  _contactStep = _damageStep = -1.0;
  Burst(_point, _normal, _speed);
  Shake(_speed);
}

// The hit shakes the view a little, more for a faster blade, through the main camera's rig.
void HitVfxProvider::Shake(float speed) {
  engine::render::Camera* camera = engine::render::Camera::Main();
  auto* brain = camera ? camera->GetGameObject().GetComponent<engine::rig::CameraBrain>() : nullptr;
  if (!brain) return;
  // At 6 m/s the strength is 0.5 and the amplitude 0.025 m; 1 m/s would give 0.08 and is raised to
  // 0.2.
  const float strength = std::clamp(speed / ShakeFullSpeed, 0.2f, 1.0f);
  brain->Shake(ShakeAmplitude * strength, ShakeSeconds);
}

}  // namespace ragduel::vfx
