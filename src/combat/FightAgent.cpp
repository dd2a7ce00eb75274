/*
 * Feeds a policy two numbers about the fight and turns its two yes/no branches into attack
 * triggers on the animator. Initialize fetches the stamina attribute, and later observations read
 * its current values through that shared pointer. The sizes declared in Behaviour must match what
 * CollectObservations adds and OnActionReceived reads.
 */
#include "combat/FightAgent.h"

#include "attributes/Tags.h"
#include "combat/detail/Fraction.h"
#include "engine/core/Random.h"

namespace ragduel::combat {

FightAgent::FightAgent(FightAgentDef def)
    : _agentTransform(def.agent),
      _targetTransform(def.target),
      _agentBody(def.agentBody),
      _targetBody(def.targetBody),
      _animator(def.animator),
      _leftwardAttackTriggerKey(std::move(def.leftwardAttackTriggerKey)),
      _leftwardAttackTypeKey(std::move(def.leftwardAttackTypeKey)),
      _rightwardAttackTriggerKey(std::move(def.rightwardAttackTriggerKey)),
      _rightwardAttackTypeKey(std::move(def.rightwardAttackTypeKey)),
      _fightRange(def.fightRange),
      _fightRangeOffset(def.fightRangeOffset) {}

engine::agents::BehaviourDescription FightAgent::Behaviour() {
  return {.name = "Fight", .observationSize = ObservationSize, .branchSizes = {2, 2}};
}

void FightAgent::Initialize() {
  // A stamina attribute added to the body after this point is not picked up, and the fraction then
  // stays 0.
  if (attributes::Body* body = _agentBody.Get())
    _agentStaminaAttribute = body->GetAttribute<attributes::CharacteristicsTag, attributes::StaminaAttribute>();
  _isActive = true;
}

void FightAgent::CollectObservations(engine::agents::VectorSensor& sensor) {
  // The order is part of what a policy learns: swapping these lines would feed a trained one the
  // wrong inputs.
  sensor.AddObservation(StaminaFraction());
  sensor.AddObservation(IsOutOfRange());
}

void FightAgent::OnActionReceived(const engine::agents::ActionBuffers& actions) {
  if (!_isActive) return;
  engine::animation::Animator* animator = _animator.Get();
  const auto branches = actions.DiscreteActions();
  if (!animator || branches.size() < BranchCount) return;
  if (branches[0] != 0) Attack(*animator, _leftwardAttackTriggerKey, _leftwardAttackTypeKey);
  if (branches[1] != 0) Attack(*animator, _rightwardAttackTriggerKey, _rightwardAttackTypeKey);
}

float FightAgent::StaminaFraction() const {
  if (!_agentStaminaAttribute) return 0.0f;
  return detail::Fraction(_agentStaminaAttribute->Value(), _agentStaminaAttribute->MaxValue());
}

bool FightAgent::IsOutOfRange() const {
  const engine::GameObject* agent = _agentTransform.Get();
  const engine::GameObject* target = _targetTransform.Get();
  if (!agent || !target) return true;
  const float distance = glm::distance(agent->GetTransform().Position(), target->GetTransform().Position());
  // With range 1 and offset 0.5, a target at 1.4 m is in range and one at 1.6 m is out.
  return distance - _fightRange > _fightRangeOffset;
}

void FightAgent::Attack(engine::animation::Animator& animator, const std::string& triggerKey,
                        const std::string& typeKey) {
  animator.SetTrigger(triggerKey);
  // The upper bound is exclusive, so eight types need Range(1, 9).
  animator.SetInteger(typeKey, engine::Random::Engine().Range(1, AttackTypes + 1));
}

}  // namespace ragduel::combat
