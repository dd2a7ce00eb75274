#pragma once
// HitVfxProvider: a body part's contact bursts for the hits it takes. It bursts like any provider
// (masked layer, sized and coloured by the contact's speed), but only for a contact that dealt
// damage to its part: the contact and its damage arrive in the same physics step in either order
// (the weapon and the part hear the contact one after the other), so whichever comes second sets
// the burst off, once. A contact that dealt nothing (a spent blade) bursts nothing. Each burst also
// shakes the main camera's rig (when it has one): up to 5 cm for a blade at 12 m/s or more, a
// fifth of that at the least, fading over a quarter of a second.
#include "combat/IDamageReceiver.h"
#include "combat/InterfaceRef.h"
#include "vfx/VfxProvider.h"

namespace ragduel::vfx {

class HitVfxProvider final : public VfxProvider {
 public:
  static constexpr float ShakeAmplitude = 0.05f;  // metres, at full speed
  static constexpr float ShakeFullSpeed = 12.0f;  // metres per second of contact speed
  static constexpr float ShakeSeconds = 0.25f;

  // `receiver` (a component is held weakly) is the part whose hits burst.
  HitVfxProvider(VfxProviderDef def, combat::IDamageReceiver* receiver);

  void OnCollisionEnter(const engine::physics::Collision& collision) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDamageReceivedHandler();
  void BurstIfBoth();
  void Shake(float speed);

  combat::InterfaceRef<combat::IDamageReceiver> _receiver;
  engine::SubscriptionId _subscription = 0;
  // Physics time (seconds of fixed steps) of the last masked contact and of the last damage; a
  // burst needs both from the same step. Negative: none waiting.
  double _contactStep = -1.0;
  double _damageStep = -1.0;
  engine::Vec3 _point{0.0f};
  engine::Vec3 _normal{0.0f};
  float _speed = 0.0f;
};

}  // namespace ragduel::vfx
