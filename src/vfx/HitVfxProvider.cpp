#include "vfx/HitVfxProvider.h"

#include "engine/core/Time.h"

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
  if (_contactStep < 0.0 || _contactStep != _damageStep) return;
  _contactStep = _damageStep = -1.0;
  Burst(_point, _normal, _speed);
}

}  // namespace ragduel::vfx
