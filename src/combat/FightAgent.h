#pragma once
// FightAgent: the opponent's decision of when to swing each weapon.
//   observations (2): own stamina Value / MaxValue; out of range (1/0): distance to the target
//                     minus the fight range exceeds the range offset
//   actions (2 branches, 0 = no): branch 0 swings the left hand, branch 1 the right; each swing
//                     sets its attack trigger and its attack type to a uniform 1..AttackTypes,
//                     drawn independently per hand (both may swing in one decision)
// Damage is not dealt here: the swing animations move the weapons and contacts do the rest.
// Sound values for what cannot be measured: a stamina without a positive MaxValue (or none at
// all) reads 0, so a policy never sees NaN; a missing agent or target counts as out of range.
#include <memory>
#include <string>

#include "attributes/Body.h"
#include "attributes/CharacteristicAttributes.h"
#include "engine/agents/Agents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace ragduel::combat {

struct FightAgentDef {
  engine::GameObject* agent = nullptr;   // the opponent (its transform is measured)
  engine::GameObject* target = nullptr;  // the player
  attributes::Body* agentBody = nullptr;
  attributes::Body* targetBody = nullptr;           // kept for the policies to come; not observed yet
  engine::animation::Animator* animator = nullptr;  // the opponent's
  std::string leftwardAttackTriggerKey = "LeftwardAttack";
  std::string leftwardAttackTypeKey = "LeftwardAttackType";
  std::string rightwardAttackTriggerKey = "RightwardAttack";
  std::string rightwardAttackTypeKey = "RightwardAttackType";
  float fightRange = 1.0f;        // metres at which the opponent can hit
  float fightRangeOffset = 0.0f;  // metres of tolerance beyond the range
};

class FightAgent : public engine::agents::Agent {
 public:
  static constexpr int ObservationSize = 2;
  static constexpr int BranchCount = 2;
  static constexpr int AttackTypes = 8;  // attack types run 1..AttackTypes

  explicit FightAgent(FightAgentDef def = {});

  // "Fight": the observations and branches above, each branch "no" or "swing".
  static engine::agents::BehaviourDescription Behaviour();

  // When false, chosen actions are ignored (observations go on).
  bool IsActive() const { return _isActive; }
  void SetActive(bool active) { _isActive = active; }
  float FightRange() const { return _fightRange; }              // metres
  float FightRangeOffset() const { return _fightRangeOffset; }  // metres beyond the range

 protected:
  void Initialize() override;
  void CollectObservations(engine::agents::VectorSensor& sensor) override;
  void OnActionReceived(const engine::agents::ActionBuffers& actions) override;

 private:
  float StaminaFraction() const;
  bool IsOutOfRange() const;
  void Attack(engine::animation::Animator& animator, const std::string& triggerKey, const std::string& typeKey);

  engine::Ref<engine::GameObject> _agentTransform;
  engine::Ref<engine::GameObject> _targetTransform;
  engine::Ref<attributes::Body> _agentBody;
  engine::Ref<attributes::Body> _targetBody;
  engine::Ref<engine::animation::Animator> _animator;
  std::string _leftwardAttackTriggerKey;
  std::string _leftwardAttackTypeKey;
  std::string _rightwardAttackTriggerKey;
  std::string _rightwardAttackTypeKey;
  float _fightRange;
  float _fightRangeOffset;
  std::shared_ptr<attributes::StaminaAttribute> _agentStaminaAttribute;  // none until created
  bool _isActive = true;
};

}  // namespace ragduel::combat
