/*
 * Turns swings into hits: direction changes build up a charge, and a collision spends it. A
 * contact counts only when it is fast enough, fully charged and on an accepted layer; its speed
 * then sets one strength from 0 to 1 that scales the unpinning, the push and the damage. Charge
 * gathers only while subscribed to the direction provider, which enabling starts and disabling
 * ends.
 */
#include "combat/DamageProvider.h"

#include <algorithm>

#include "combat/IDamageReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace ragduel::combat {

using engine::physics::Collision;

DamageProvider::DamageProvider(DamageProviderDef def)
    : _minUnpinPower(def.minUnpinPower),
      _maxUnpinPower(def.maxUnpinPower),
      _minPower(def.minPower),
      _maxPower(def.maxPower),
      _minVecolity(def.minVecolity),
      _maxVelocity(def.maxVelocity),
      _minDamage(def.minDamage),
      _maxDamage(def.maxDamage),
      _minCharge(def.minCharge),
      _maxCharge(def.maxCharge),
      _particleEmitCount(def.particleEmitCount),
      _layerMask(def.layerMask) {}

void DamageProvider::SetDirectionProvider(IDirectionProvider* provider) {
  // Must run while _directionProvider still names the old provider, whose event holds the
  // subscription.
  Unsubscribe();
  _directionProvider = InterfaceRef<IDirectionProvider>(provider);
  if (IsActiveAndEnabled()) Subscribe();
}

void DamageProvider::SetParticleSystems(const std::vector<engine::particles::ParticleSystem*>& systems) {
  _particleSystems.assign(systems.begin(), systems.end());
}

void DamageProvider::OnEnable() { Subscribe(); }
void DamageProvider::OnDisable() { Unsubscribe(); }

void DamageProvider::Subscribe() {
  IDirectionProvider* provider = _directionProvider.Get();
  // A non-zero subscription means it is already listening; a second one would add every swing to
  // the charge twice.
  if (!provider || _directionSubscription) return;
  _directionSubscription = provider->OnDirectionChanged().Subscribe(
      [this](engine::Vec2 direction) { OnDirectionChangedHandler(direction); });
}

void DamageProvider::Unsubscribe() {
  // A destroyed provider took its event (and this subscription) with it.
  if (IDirectionProvider* provider = _directionProvider.Get(); provider && _directionSubscription)
    provider->OnDirectionChanged().Unsubscribe(_directionSubscription);
  _directionSubscription = 0;
}

void DamageProvider::OnDirectionChangedHandler(engine::Vec2 direction) {
  // The size of the change only decides whether it counts; what is added is the length of the new
  // direction. With _minCharge at 0.5, moving from (0, 0) to (0.6, 0) adds 0.6, while returning to
  // (0, 0) adds nothing.
  if (glm::length(direction - _lastDirection) >= _minCharge) {
    if (_currentCharge < _maxCharge) _currentCharge += glm::length(direction);
    if (_currentCharge > _maxCharge) _currentCharge = _maxCharge;
  }
  _lastDirection = direction;
}

void DamageProvider::OnCollisionEnter(const Collision& collision) {
  Hit(collision);
  _currentCharge = 0.0f;  // any contact spends the charge, counted or not
}

void DamageProvider::Hit(const Collision& collision) {
  const float speed = glm::length(collision.relativeVelocity);
  if (speed <= _minVecolity) return;
  if (_currentCharge < _maxCharge) return;
  if (!collision.collider || !_layerMask.Contains(collision.collider->GetGameObject().Layer())) return;

  // With _maxVelocity at 10, a speed of 4 gives 0.4, so a damage range of 5 to 15 yields 9. A
  // _maxVelocity of zero or less means full strength and avoids the division.
  const float strength = _maxVelocity > 0.0f ? std::clamp(speed / _maxVelocity, 0.0f, 1.0f) : 1.0f;
  engine::physics::Rigidbody* struckBody = collision.collider->AttachedRigidbody();
  engine::puppet::MuscleHitRelay* relay = struckBody ? RelayOf(*struckBody) : nullptr;
  if (relay && !collision.contacts.empty()) {
    const engine::physics::ContactPoint& contact = collision.contacts.front();
    const float unpin = _minUnpinPower + strength * (_maxUnpinPower - _minUnpinPower);
    const float power = _minPower + strength * (_maxPower - _minPower);
    relay->MuscleHit(unpin, contact.normal * power, contact.point);
    if (!_particleSystems.empty()) {
      const int pick = engine::Random::Engine().Range(0, static_cast<int>(_particleSystems.size()));
      if (engine::particles::ParticleSystem* sparks = _particleSystems[static_cast<std::size_t>(pick)].Get()) {
        sparks->PlaceAt(contact.point, contact.normal);
        sparks->Emit(_particleEmitCount);
      }
    }
  }

  // Damage does not depend on the relay: a struck object without one can still receive it.
  if (!collision.gameObject) return;
  if (auto* receiver = collision.gameObject->GetComponent<IDamageReceiver>()) {
    const float damage = _minDamage + strength * (_maxDamage - _minDamage);
    receiver->ReceiveDamage(damage);
    _lastHitSpeed = speed;
    _onDamageProvided(damage);
  }
}

engine::puppet::MuscleHitRelay* DamageProvider::RelayOf(engine::physics::Rigidbody& body) {
  // Looks each body up once and remembers a missing relay too, so one added to that body later is
  // not noticed.
  auto [entry, added] = _relays.try_emplace(body.InstanceId());
  if (added) entry->second = body.GetGameObject().GetComponent<engine::puppet::MuscleHitRelay>();
  return entry->second.Get();
}

}  // namespace ragduel::combat
