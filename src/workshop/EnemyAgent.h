#pragma once
// EnemyAgent: the workshop's training agent whose rewards shaped the opponent's policies. It
// steps toward or away from the target, swings either hand with a chosen attack type, and is
// rewarded for holding a distance band, facing the target, moving, attacking with stamina,
// hurting the target and staying alive.
//
//   observations (5): d / maxDistance; minDistance / d; own health, own stamina and target
//                     health as Value / MaxValue. d is the distance to the target (metres).
//   actions (3 branches): movement 0 none, 1 MoveFront, 2 MoveBack; left and right attack
//                     0 none, 1..8 the attack type written to the hand's type key.
//
// Rewards of one action step, in this order (d measured again first):
//   1 no step:   -1 outside [min, max]; else +0.1 when d <= pref
//   2 a step:    -1; a set pref flag is cleared; else inside [min, max] sets it for +1; else clears it
//   3 facing:    -10 when forward x points away from the target's side along x
//   4 idle:      -0.1 when it stayed within 0.1 m of the remembered place for more than 10 s of
//                Time::Now(); a move of 0.1 m or more remembers the new place and time
//   5 attacks:   with stamina > 0 the chosen swings happen, then -0.5 for each hand that swings
//                or, per hand, when stamina >= 100; with none left: -1 and no swing
//   6 target:    -(target health fraction) / 100
// Hit events: damage dealt v gives +v / 10, and a target at 0 health ends the episode with +5
// (own stamina in [50, 100)), +1 (below 50) or nothing (100 or more). Damage received v gives
// -v / 10, and own health at 0 ends it with -50. A trigger contact of the agent's object gives -5
// and ends it.
//
// Episode start: the agent's object goes to the target + maxDistance along world x, the puppet is
// teleported there at rest, both healths refill, own stamina grows by its MaxValue (up to its
// ceiling), and the idle clock starts at that place and time.
//
// Sound values where the rules would divide by zero: the distance ratios are capped at
// MaxDistanceRatio (d = 0 or a zero bound would feed an infinity or NaN to the policy) and a
// fraction of an attribute without a positive MaxValue (or without the attribute) reads 0.
// Without a target the distance keeps its last value, the ratios read 0 and the facing rule
// is skipped; missing collaborators are skipped one by one.
//
// Lifetimes: every scene collaborator is held weakly; the providers' and receivers' events are
// followed while this agent is enabled, and one destroyed first is simply left out.
#include <memory>
#include <string>
#include <vector>

#include "attributes/Body.h"
#include "attributes/CharacteristicAttributes.h"
#include "combat/AnimationDirectionProvider.h"
#include "combat/DamageProvider.h"
#include "combat/DamageReceiver.h"
#include "combat/ILocomotionSteps.h"
#include "combat/InterfaceRef.h"
#include "engine/agents/Agents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetKit.h"

namespace ragduel::workshop {

struct EnemyAgentDef {
  engine::animation::Animator* animator = nullptr;  // the agent's
  std::string leftwardAttackTriggerKey = "LeftwardAttack";
  std::string leftwardAttackTypeKey = "LeftwardAttackType";
  std::string rightwardAttackTriggerKey = "RightwardAttack";
  std::string rightwardAttackTypeKey = "RightwardAttackType";
  engine::puppet::Puppet* puppet = nullptr;
  combat::ILocomotionSteps* locomotionHandler = nullptr;  // a component is held weakly
  attributes::Body* targetBody = nullptr;
  engine::Transform* targetTransform = nullptr;
  float minDistance = 1.0f;   // metres
  float maxDistance = 3.0f;   // metres
  float prefDistance = 2.0f;  // metres
  combat::DamageProvider* leftDamageProvider = nullptr;
  combat::DamageProvider* rightDamageProvider = nullptr;
  attributes::Body* body = nullptr;  // the agent's own
  std::vector<combat::DamageReceiver*> damageReceivers{};
  // The target's animated swing directions: authored with the agent, read by no rule yet.
  combat::LeftwardDirectionProvider* targetLeftwardDirectionProvider = nullptr;
  combat::RightwardDirectionProvider* targetRightwardDirectionProvider = nullptr;
};

class EnemyAgent : public engine::agents::Agent, public engine::physics::ICollisionListener {
 public:
  static constexpr int ObservationSize = 5;
  static constexpr int FrontAction = 1;
  static constexpr int BackAction = 2;
  static constexpr int AttackTypes = 8;  // attack values run 1..AttackTypes
  static constexpr float MaxDistanceRatio = 100.0f;

  explicit EnemyAgent(EnemyAgentDef def = {});

  // "Enemy": the observations above; branches of 3 (movement), 9 and 9 (left, right attack).
  static engine::agents::BehaviourDescription Behaviour();

  float CurrentDistance() const { return _currentDistance; }
  bool IsPrefDistance() const { return _isPrefDistance; }

  void OnTriggerEnter(engine::physics::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Initialize() override;
  void OnEpisodeBegin() override;
  void CollectObservations(engine::agents::VectorSensor& sensor) override;
  void OnActionReceived(const engine::agents::ActionBuffers& actions) override;

 private:
  // False when the target is missing; _currentDistance then keeps its last value.
  bool MeasureDistance();
  float DistanceReward(int movement);
  float FacingReward() const;
  float IdleReward();
  float AttackReward(int left, int right);
  void RememberPlace();
  void OnDamageProvidedHandler(float damage);
  void OnDamageReceivedHandler(float damage);
  void Subscribe();
  void Unsubscribe();

  engine::Ref<engine::animation::Animator> _animator;
  std::string _leftwardAttackTriggerKey;
  std::string _leftwardAttackTypeKey;
  std::string _rightwardAttackTriggerKey;
  std::string _rightwardAttackTypeKey;
  engine::Ref<engine::puppet::Puppet> _puppet;
  combat::InterfaceRef<combat::ILocomotionSteps> _locomotionHandler;
  engine::Ref<attributes::Body> _targetBody;
  engine::Ref<engine::Transform> _targetTransform;
  float _minDistance;
  float _maxDistance;
  float _prefDistance;
  engine::Ref<combat::DamageProvider> _leftDamageProvider;
  engine::Ref<combat::DamageProvider> _rightDamageProvider;
  engine::Ref<attributes::Body> _body;
  std::vector<engine::Ref<combat::DamageReceiver>> _damageReceivers;
  engine::Ref<combat::LeftwardDirectionProvider> _targetLeftwardDirectionProvider;
  engine::Ref<combat::RightwardDirectionProvider> _targetRightwardDirectionProvider;

  engine::Transform* _transform = nullptr;  // own object's; set when initialised
  // Fetched under CharacteristicsTag when the agent is initialised; none when absent.
  std::shared_ptr<attributes::HealthAttribute> _targetHealthAttribute;
  std::shared_ptr<attributes::HealthAttribute> _healthAttribute;
  std::shared_ptr<attributes::StaminaAttribute> _staminaAttribute;
  float _currentDistance = 0.0f;        // metres, as last measured
  engine::Vec3 _currentPosition{0.0f};  // the remembered place of the idle rule
  double _currentStayTime = 0.0;        // Time::Now() seconds when it was remembered
  bool _isPrefDistance = false;
  // While enabled; 0 where nothing is subscribed. The receivers' run parallel to _damageReceivers.
  engine::SubscriptionId _leftSubscription = 0;
  engine::SubscriptionId _rightSubscription = 0;
  std::vector<engine::SubscriptionId> _receiverSubscriptions;
};

}  // namespace ragduel::workshop
