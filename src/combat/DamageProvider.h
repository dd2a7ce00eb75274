#pragma once
// DamageProvider: sits on a weapon's collider object and turns contacts into hits.
//
// Charge: each change of the swing direction d that moves it at least `_minCharge` from the last
// one adds |d| to the charge, which never exceeds `_maxCharge`. A hit counts only with a full
// charge, and every contact the collider begins (counted or not, whatever it touched) spends it:
// a blade resting against a body deals nothing, and two hits need a swing in between.
//
// Hit, for a contact faster than `_minVecolity` on a layer of `_layerMask` with a full charge:
// strength t = clamp(speed / `_maxVelocity`, 0, 1) (1 when `_maxVelocity` is 0); the struck
// muscle is pushed through its MuscleHitRelay (unpin and impulse between their min and max by t,
// along the first contact normal, which points from the weapon into the struck part) and one of
// the spark systems bursts at the contact; then the struck object's IDamageReceiver takes
// `_minDamage` + t × (`_maxDamage` − `_minDamage`) and OnDamageProvided reports it.
//
// The relay of each struck rigid body is looked up once and cached for the component's life (a
// missing relay too), keyed by the body's instance id so a new body never meets a stale entry.
// A struck collider without a rigid body has no relay: no push, no sparks, damage as usual.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "combat/IDamageProvider.h"
#include "combat/IDirectionProvider.h"
#include "combat/InterfaceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetKit.h"

namespace ragduel::combat {

struct DamageProviderDef {
  float minUnpinPower = 0.0f;  // 0..1, loosening of the struck muscle's hold
  float maxUnpinPower = 0.0f;
  float minPower = 0.0f;  // newton-seconds of impulse on the struck muscle
  float maxPower = 0.0f;
  float minVecolity = 0.0f;  // m/s; a contact must be faster than this to count
  float maxVelocity = 0.0f;  // m/s at which the hit reaches full strength
  float minDamage = 0.0f;    // health points
  float maxDamage = 0.0f;
  float minCharge = 0.0f;  // smallest direction change (stick units) that charges
  float maxCharge = 0.0f;  // full charge
  std::int32_t particleEmitCount = 0;
  engine::LayerMask layerMask{};
};

class DamageProvider : public engine::Component, public IDamageProvider, public engine::physics::ICollisionListener {
 public:
  explicit DamageProvider(DamageProviderDef def = {});

  // A component provider is held weakly; any other must outlive this one. Resubscribes when enabled.
  void SetDirectionProvider(IDirectionProvider* provider);
  void SetParticleSystems(const std::vector<engine::particles::ParticleSystem*>& systems);

  float MinUnpinPower() const { return _minUnpinPower; }
  void SetMinUnpinPower(float value) { _minUnpinPower = value; }
  float MaxUnpinPower() const { return _maxUnpinPower; }
  void SetMaxUnpinPower(float value) { _maxUnpinPower = value; }
  float MinPower() const { return _minPower; }
  void SetMinPower(float value) { _minPower = value; }
  float MaxPower() const { return _maxPower; }
  void SetMaxPower(float value) { _maxPower = value; }
  float MaxVelocity() const { return _maxVelocity; }
  void SetMaxVelocity(float value) { _maxVelocity = value; }
  // Equipment sets the weapon's damage (health points at full strength).
  void SetMaxDamage(float value) { _maxDamage = value; }
  float MaxDamage() const { return _maxDamage; }
  float CurrentCharge() const { return _currentCharge; }
  // Full: the next counted contact hits.
  bool IsCharged() const { return _currentCharge >= _maxCharge; }

  engine::Event<float>& OnDamageProvided() override { return _onDamageProvided; }
  // Contact speed (m/s) of the hit OnDamageProvided is reporting, and of the last one after it.
  float LastHitSpeed() const { return _lastHitSpeed; }

  void OnCollisionEnter(const engine::physics::Collision& collision) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDirectionChangedHandler(engine::Vec2 direction);
  void Hit(const engine::physics::Collision& collision);
  engine::puppet::MuscleHitRelay* RelayOf(engine::physics::Rigidbody& body);
  void Subscribe();
  void Unsubscribe();

  InterfaceRef<IDirectionProvider> _directionProvider;
  std::vector<engine::Ref<engine::particles::ParticleSystem>> _particleSystems;
  float _minUnpinPower;
  float _maxUnpinPower;
  float _minPower;
  float _maxPower;
  float _minVecolity;
  float _maxVelocity;
  float _minDamage;
  float _maxDamage;
  float _minCharge;
  float _maxCharge;
  std::int32_t _particleEmitCount;
  engine::LayerMask _layerMask;
  float _currentCharge = 0.0f;
  float _lastHitSpeed = 0.0f;  // m/s
  engine::Vec2 _lastDirection{0.0f};
  // Rigid body instance id -> its relay, or an empty Ref when it has none.
  std::unordered_map<std::uint64_t, engine::Ref<engine::puppet::MuscleHitRelay>> _relays;
  engine::Event<float> _onDamageProvided;
  engine::SubscriptionId _directionSubscription = 0;  // on _directionProvider while enabled
};

}  // namespace ragduel::combat
