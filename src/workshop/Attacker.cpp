/*
 * Runs a wait-then-act loop as a detached coroutine that the enable flag starts and ends, with
 * Attacker and Mover supplying the action.
 */
#include "workshop/Attacker.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace ragduel::workshop {

void ScriptedLoop::OnEnable() {
  if (_isOn) return;
  _isOn = true;
  // A loop still in its last wait sees _isOn true again and carries on; another one would double
  // the rate of actions.
  if (!_looping) Loop().Forget();
}

engine::Task<> ScriptedLoop::Loop() {
  _looping = true;
  while (_isOn) {
    // Ordering the two delays keeps the range valid when they come reversed: 2 and 1 still wait
    // between 1 and 2 seconds.
    co_await engine::Delay(
        engine::Random::Engine().Range(std::min(_minDelay, _maxDealy), std::max(_minDelay, _maxDealy)));
    if (IsDestroyed()) co_return;
    Act();
  }
  _looping = false;
}

Attacker::Attacker(AttackerDef def)
    : ScriptedLoop(def.minDelay, def.maxDealy),
      _animator(def.animator),
      _attackTriggerKey(std::move(def.attackTriggerKey)),
      _attackTypeKey(std::move(def.attackTypeKey)),
      _attacksCount(def.attacksCount) {}

void Attacker::Act() {
  if (engine::animation::Animator* animator = _animator.Get()) {
    animator->SetTrigger(_attackTriggerKey);
    // A count of 0 or less is treated as 1, which makes the type 0.
    animator->SetInteger(_attackTypeKey, engine::Random::Engine().Range(0, std::max(_attacksCount, 1)));
  }
}

Mover::Mover(MoverDef def) : ScriptedLoop(def.minDelay, def.maxDealy), _locomotionHandler(def.locomotionHandler) {}

void Mover::Act() {
  combat::ILocomotionSteps* steps = _locomotionHandler.Get();
  const int choice = engine::Random::Engine().Range(0, 3);
  if (!steps) return;
  if (choice == 1) steps->MoveBack();
  if (choice == 2) steps->MoveFront();
}

}  // namespace ragduel::workshop
