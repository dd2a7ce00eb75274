#pragma once
// Attacker and Mover: the workshop's scripted fighters. Each runs one loop from its enabling
// (ScriptedLoop):
//   while on: wait a random time in [minDelay, maxDealy] s (scaled game time), then act
//   Attacker acts: trigger `_attackTriggerKey`, `_attackTypeKey` = random integer in [0, attacksCount)
//   Mover acts:    a random integer in {0, 1, 2} chooses nothing, MoveBack() or MoveFront()
// Disabling clears the flag (`_isAttack`, `_isMove`), which ends the loop after its current wait:
// the pending action still happens once. Enabling again while that last wait runs does not start
// a second loop.
#include <cstdint>
#include <string>

#include "combat/ILocomotionSteps.h"
#include "combat/InterfaceRef.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace ragduel::workshop {

class ScriptedLoop : public engine::Component {
 public:
  bool IsOn() const { return _isOn; }

 protected:
  ScriptedLoop(float minDelay, float maxDelay) : _minDelay(minDelay), _maxDealy(maxDelay) {}
  // What happens after each wait.
  virtual void Act() = 0;
  void OnEnable() override;
  void OnDisable() override { _isOn = false; }

 private:
  engine::Task<> Loop();

  float _minDelay;  // seconds
  float _maxDealy;  // seconds
  bool _isOn = false;
  bool _looping = false;  // a loop runs (its last wait may outlive _isOn)
};

struct AttackerDef {
  engine::animation::Animator* animator = nullptr;  // held weakly
  std::string attackTriggerKey = "RightwardAttack";
  std::string attackTypeKey = "RightwardAttackType";
  float minDelay = 1.0f;  // seconds
  float maxDealy = 2.0f;  // seconds
  std::int32_t attacksCount = 1;
};

class Attacker : public ScriptedLoop {
 public:
  explicit Attacker(AttackerDef def = {});
  bool IsAttacking() const { return IsOn(); }

 protected:
  void Act() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  std::string _attackTriggerKey;
  std::string _attackTypeKey;
  std::int32_t _attacksCount;
};

struct MoverDef {
  combat::ILocomotionSteps* locomotionHandler = nullptr;  // a component is held weakly
  float minDelay = 1.0f;                                  // seconds
  float maxDealy = 2.0f;                                  // seconds
};

class Mover : public ScriptedLoop {
 public:
  explicit Mover(MoverDef def = {});
  bool IsMoving() const { return IsOn(); }

 protected:
  void Act() override;

 private:
  combat::InterfaceRef<combat::ILocomotionSteps> _locomotionHandler;
};

}  // namespace ragduel::workshop
