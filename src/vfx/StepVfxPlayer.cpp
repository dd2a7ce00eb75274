/*
 * Turns one named animator event into world-space spawns at the point StepPoint works out when the
 * event fires. The subscription runs from OnEnable to OnDisable, and its id, 0 while there is
 * none, keeps the two calls paired.
 */
#include "vfx/StepVfxPlayer.h"

#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

StepVfxPlayer::StepVfxPlayer(StepVfxPlayerDef def)
    : VfxPlayer(std::move(def.key)),
      _animator(def.animator),
      _eventName(std::move(def.eventName)),
      _ground(def.ground) {
  _feet.assign(def.feet.begin(), def.feet.end());
}

engine::Vec3 StepVfxPlayer::StepPoint() const {
  const engine::Transform* lowest = nullptr;
  // The comparison is strict, so of two feet at equal height the first in the list wins.
  for (const auto& each : _feet)
    if (const engine::Transform* foot = each.Get(); foot && (!lowest || foot->Position().y < lowest->Position().y))
      lowest = foot;
  engine::Vec3 point = lowest ? lowest->Position() : (_ground ? _ground->Position() : engine::Vec3(0.0f));
  // With feet at heights 0.30 and 0.05 over a ground at 0.02, x and z come from the second foot
  // and y is 0.02.
  point.y = _ground ? _ground->Position().y : 0.0f;
  return point;
}

void StepVfxPlayer::OnEnable() {
  if (engine::animation::Animator* animator = _animator.Get(); animator && !_subscription)
    _subscription = animator->SubscribeEvent(_eventName, [this](const engine::animation::AnimationEvent&) {
      // The handler captures this, so it must not stay subscribed after the player is gone.
      SpawnVfx(StepPoint(), engine::particles::LookRotation(engine::Axis::Up)).Forget();
    });
}

void StepVfxPlayer::OnDisable() {
  if (engine::animation::Animator* animator = _animator.Get(); animator && _subscription)
    animator->UnsubscribeEvent(_eventName, _subscription);
  // Cleared even when the animator no longer exists, so that the next OnEnable can subscribe
  // again.
  _subscription = 0;
}

}  // namespace ragduel::vfx
