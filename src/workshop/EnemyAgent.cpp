/*
 * Drives a sword fighter as a learning agent: it observes distance and condition, carries out the
 * chosen step and swings, and scores the result. Initialize caches the transform and attributes
 * that the other callbacks rely on, and OnEpisodeBegin puts the fighters' state back to the start.
 * Each action is scored in OnActionReceived from distance, facing, idling, swings and the target's
 * health, while hits are scored separately by the damage handlers as they are reported. An episode
 * is ended here by a trigger contact or by either fighter's health reaching zero.
 * _currentDistance, _isPrefDistance and the remembered place carry state from one step to the
 * next.
 */
#include "workshop/EnemyAgent.h"

#include <algorithm>
#include <cmath>

#include "attributes/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ragduel::workshop {

namespace {

constexpr float OutOfBandPenalty = -1.0f;
constexpr float PrefDistanceReward = 0.1f;
constexpr float StepPenalty = -1.0f;
constexpr float BandEntryReward = 1.0f;
constexpr float FacingAwayPenalty = -10.0f;
constexpr float IdleDistance = 0.1f;  // metres
constexpr double IdleSeconds = 10.0;  // of Time::Now()
constexpr float IdlePenalty = -0.1f;
constexpr float SwingPenalty = -0.5f;  // per hand
constexpr float NoStaminaPenalty = -1.0f;
constexpr float FullStamina = 100.0f;  // stamina points, not a fraction
constexpr float HalfStamina = 50.0f;
constexpr float DamageScale = 0.1f;         // reward per health point dealt or taken
constexpr float TargetHealthScale = 0.01f;  // of the target's health fraction, each step
constexpr float KillWithStaminaReward = 5.0f;
constexpr float KillTiredReward = 1.0f;
constexpr float DeathPenalty = -50.0f;
constexpr float TriggerPenalty = -5.0f;

// numerator / denominator within [0, MaxDistanceRatio]; 0 / 0 reads 0, x / 0 the cap.
float DistanceRatio(float numerator, float denominator) {
  // A float division by zero gives infinity or NaN; clamp would let NaN through, so it is tested
  // first.
  const float ratio = numerator / denominator;
  return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, EnemyAgent::MaxDistanceRatio);
}

template <class A>
float FractionOf(const std::shared_ptr<A>& attribute) {
  // A missing attribute and a maximum of 0 both read as 0, which avoids the division; 30 of 120
  // reads 0.25.
  if (!attribute || attribute->MaxValue() <= 0.0f) return 0.0f;
  return attribute->Value() / attribute->MaxValue();
}

template <class A>
float ValueOf(const std::shared_ptr<A>& attribute) {
  return attribute ? attribute->Value() : 0.0f;
}

// Null when the body has gone, so callers must test the result; FractionOf and ValueOf do so
// themselves.
template <class A>
std::shared_ptr<A> CharacteristicOf(const engine::Ref<attributes::Body>& body) {
  attributes::Body* target = body.Get();
  return target ? target->GetAttribute<attributes::CharacteristicsTag, A>() : nullptr;
}

// The attack type is the action's branch value passed on unchanged, so it starts at 1: 0 means no
// swing and never gets here.
void Swing(engine::animation::Animator* animator, const std::string& triggerKey, const std::string& typeKey,
           int attackType) {
  if (!animator) return;
  animator->SetTrigger(triggerKey);
  animator->SetInteger(typeKey, attackType);
}

}  // namespace

EnemyAgent::EnemyAgent(EnemyAgentDef def)
    : _animator(def.animator),
      _leftwardAttackTriggerKey(std::move(def.leftwardAttackTriggerKey)),
      _leftwardAttackTypeKey(std::move(def.leftwardAttackTypeKey)),
      _rightwardAttackTriggerKey(std::move(def.rightwardAttackTriggerKey)),
      _rightwardAttackTypeKey(std::move(def.rightwardAttackTypeKey)),
      _puppet(def.puppet),
      _locomotionHandler(def.locomotionHandler),
      _targetBody(def.targetBody),
      _targetTransform(def.targetTransform),
      _minDistance(def.minDistance),
      _maxDistance(def.maxDistance),
      _prefDistance(def.prefDistance),
      _leftDamageProvider(def.leftDamageProvider),
      _rightDamageProvider(def.rightDamageProvider),
      _body(def.body),
      _targetLeftwardDirectionProvider(def.targetLeftwardDirectionProvider),
      _targetRightwardDirectionProvider(def.targetRightwardDirectionProvider) {
  for (combat::DamageReceiver* receiver : def.damageReceivers) _damageReceivers.emplace_back(receiver);
}

engine::agents::BehaviourDescription EnemyAgent::Behaviour() {
  // The branches are movement, left swing and right swing, in the order OnActionReceived indexes
  // them. A swing branch has one value more than there are attack types, for not swinging.
  return {.name = "Enemy", .observationSize = ObservationSize, .branchSizes = {3, AttackTypes + 1, AttackTypes + 1}};
}

void EnemyAgent::OnEnable() {
  Agent::OnEnable();
  Subscribe();
}

void EnemyAgent::OnDisable() {
  // Unsubscribing comes first, so no hit reaches the handlers once the base class has been
  // disabled.
  Unsubscribe();
  Agent::OnDisable();
}

void EnemyAgent::Initialize() {
  // Looked up once and kept for every episode; an attribute not found here stays null and reads as
  // 0 later.
  _transform = &GetTransform();
  _targetHealthAttribute = CharacteristicOf<attributes::HealthAttribute>(_targetBody);
  _healthAttribute = CharacteristicOf<attributes::HealthAttribute>(_body);
  _staminaAttribute = CharacteristicOf<attributes::StaminaAttribute>(_body);
}

void EnemyAgent::OnEpisodeBegin() {
  // Starts at the far edge of the distance band: with _maxDistance 3 the agent begins 3 metres
  // from the target. Without a target it stays where it is.
  if (engine::Transform* target = _targetTransform.Get())
    _transform->SetPosition(target->Position() + _maxDistance * engine::Axis::Right);
  // Teleported after the transform has moved, so the puppet takes the new position.
  if (engine::puppet::Puppet* puppet = _puppet.Get()) puppet->Teleport(_transform->Position(), _transform->Rotation());
  if (_targetHealthAttribute) _targetHealthAttribute->SetValue(_targetHealthAttribute->MaxValue());
  if (_healthAttribute) _healthAttribute->SetValue(_healthAttribute->MaxValue());
  if (_staminaAttribute) _staminaAttribute->IncreaseValue(_staminaAttribute->MaxValue());
  // A fresh episode has stood nowhere yet and entered no band: the idle clock starts here (the
  // clock in a window counts from the system's start, so a remembered time of 0 would read as
  // long idle), and a band entry of the previous episode does not cost the first step.
  RememberPlace();
  _isPrefDistance = false;
}

void EnemyAgent::CollectObservations(engine::agents::VectorSensor& sensor) {
  // Both branches add two values, so the observation has five whether or not there is a target. At
  // distance 2 with limits 1 and 4 the pair is 2/4 = 0.5 and 1/2 = 0.5; moving away raises the
  // first and lowers the second.
  if (MeasureDistance()) {
    sensor.AddObservation(DistanceRatio(_currentDistance, _maxDistance));
    sensor.AddObservation(DistanceRatio(_minDistance, _currentDistance));
  } else {
    sensor.AddObservation(0.0f);
    sensor.AddObservation(0.0f);
  }
  sensor.AddObservation(FractionOf(_healthAttribute));
  sensor.AddObservation(FractionOf(_staminaAttribute));
  sensor.AddObservation(FractionOf(_targetHealthAttribute));
}

void EnemyAgent::OnActionReceived(const engine::agents::ActionBuffers& actions) {
  const auto branches = actions.DiscreteActions();
  // All three branches are indexed below; a shorter action does nothing and earns nothing.
  if (branches.size() < 3) return;
  // Between decisions (RequestAction) the distance of the last observation is stale.
  MeasureDistance();
  const int movement = branches[0];
  if (combat::ILocomotionSteps* locomotion = _locomotionHandler.Get()) {
    if (movement == BackAction)
      locomotion->MoveBack();
    else if (movement == FrontAction)
      locomotion->MoveFront();
  }
  // Scored on the distance measured before the step was asked for. Standing at the preferred
  // distance, facing a target at full health, with stamina 60, no swing and no idling, the sum is
  // 0.1 + 0 + 0 + 0 - 0.01 = 0.09.
  float reward = DistanceReward(movement);
  reward += FacingReward();
  reward += IdleReward();
  // This call also starts the swings; it is not only a score.
  reward += AttackReward(branches[1], branches[2]);
  reward -= FractionOf(_targetHealthAttribute) * TargetHealthScale;
  AddReward(reward);
}

// The other collider is not examined, so whatever triggers this costs the penalty and ends the
// episode.
void EnemyAgent::OnTriggerEnter(engine::physics::Collider& /*other*/) {
  AddReward(TriggerPenalty);
  EndEpisode();
}

// On failure _currentDistance keeps its last value, which DistanceReward then still uses.
bool EnemyAgent::MeasureDistance() {
  const engine::Transform* target = _targetTransform.Get();
  if (!target) return false;
  _currentDistance = glm::distance(_transform->Position(), target->Position());
  return true;
}

float EnemyAgent::DistanceReward(int movement) {
  const float d = _currentDistance;
  const bool inBand = d >= _minDistance && d <= _maxDistance;
  // Standing still leaves _isPrefDistance alone. With limits 1 and 3 and a preferred distance of
  // 2, standing at 1.5 earns 0.1, at 2.5 earns 0 and at 3.5 costs 1.
  if (movement == 0) {
    if (!inBand) return OutOfBandPenalty;
    return d <= _prefDistance ? PrefDistanceReward : 0.0f;
  }
  if (movement != FrontAction && movement != BackAction) return 0.0f;
  // A step costs, and only every other step that lands in the band earns the entry reward.
  if (_isPrefDistance) {
    // Cleared without looking at the band, so three steps in a row inside it score 0, -1 and 0.
    _isPrefDistance = false;
    return StepPenalty;
  }
  _isPrefDistance = inBand;
  return inBand ? StepPenalty + BandEntryReward : StepPenalty;
}

float EnemyAgent::FacingReward() const {
  const engine::Transform* target = _targetTransform.Get();
  if (!target) return 0.0f;
  const float forwardX = _transform->Forward().x;
  const float x = _transform->Position().x;
  const float targetX = target->Position().x;
  // Only the x axis counts. At x 2 with the target at x 5, a forward x of -1 faces away and costs
  // 10; a forward x of exactly 0, or equal positions, costs nothing.
  const bool away = (forwardX < 0.0f && x < targetX) || (forwardX > 0.0f && x > targetX);
  return away ? FacingAwayPenalty : 0.0f;
}

float EnemyAgent::IdleReward() {
  // Measured from the remembered place, not from the previous step, so slow movement adds up:
  // steps of 0.04 in one direction reset the clock on the third, at 0.12.
  if (glm::distance(_transform->Position(), _currentPosition) >= IdleDistance) {
    RememberPlace();
    return 0.0f;
  }
  // Once the limit has passed, every step costs the penalty until the agent has moved far enough.
  return engine::Time::Now() - _currentStayTime > IdleSeconds ? IdlePenalty : 0.0f;
}

float EnemyAgent::AttackReward(int left, int right) {
  // A fighter without a stamina attribute counts as exhausted.
  const float stamina = ValueOf(_staminaAttribute);
  // Returns before the swings, so an exhausted fighter's attack choice starts no animation.
  if (stamina <= 0.0f) return NoStaminaPenalty;
  engine::animation::Animator* animator = _animator.Get();
  if (left != 0) Swing(animator, _leftwardAttackTriggerKey, _leftwardAttackTypeKey, left);
  if (right != 0) Swing(animator, _rightwardAttackTriggerKey, _rightwardAttackTypeKey, right);
  const bool full = stamina >= FullStamina;
  float reward = 0.0f;
  // At full stamina both hands are charged whatever was chosen, so holding back costs the same 1.0
  // as swinging both. At stamina 60 a single swing costs 0.5 and none costs 0.
  if (left != 0 || full) reward += SwingPenalty;
  if (right != 0 || full) reward += SwingPenalty;
  return reward;
}

void EnemyAgent::RememberPlace() {
  _currentPosition = _transform->Position();
  _currentStayTime = engine::Time::Now();
}

// A hit of 25 earns 2.5. If the target's health then reads 0 or less, stamina 30 adds 1 and
// stamina 60 adds 5. Rewards are added before EndEpisode so that they count towards the episode
// being ended.
void EnemyAgent::OnDamageProvidedHandler(float damage) {
  AddReward(damage * DamageScale);
  if (!_targetHealthAttribute || _targetHealthAttribute->Value() > 0.0f) return;
  const float stamina = ValueOf(_staminaAttribute);
  if (stamina < HalfStamina)
    AddReward(KillTiredReward);
  else if (stamina < FullStamina)
    AddReward(KillWithStaminaReward);
  EndEpisode();
}

// A hit of 25 costs 2.5, or 52.5 in all when it leaves the agent's health at 0 or below.
void EnemyAgent::OnDamageReceivedHandler(float damage) {
  AddReward(-damage * DamageScale);
  if (!_healthAttribute || _healthAttribute->Value() > 0.0f) return;
  AddReward(DeathPenalty);
  EndEpisode();
}

void EnemyAgent::Subscribe() {
  if (combat::DamageProvider* provider = _leftDamageProvider.Get())
    _leftSubscription = provider->OnDamageProvided().Subscribe(this, &EnemyAgent::OnDamageProvidedHandler);
  // One provider authored for both hands (a two-handed blade) would count each hit twice.
  if (combat::DamageProvider* provider = _rightDamageProvider.Get();
      provider && !(_rightDamageProvider == _leftDamageProvider))
    _rightSubscription = provider->OnDamageProvided().Subscribe(this, &EnemyAgent::OnDamageProvidedHandler);
  // A slot stays 0 for a receiver that has gone, which keeps both lists on the same indexes for
  // Unsubscribe.
  _receiverSubscriptions.assign(_damageReceivers.size(), 0);
  for (std::size_t i = 0; i < _damageReceivers.size(); ++i)
    if (combat::DamageReceiver* receiver = _damageReceivers[i].Get())
      _receiverSubscriptions[i] = receiver->OnDamageReceived().Subscribe(this, &EnemyAgent::OnDamageReceivedHandler);
}

void EnemyAgent::Unsubscribe() {
  auto leave = [](combat::DamageProvider* provider, engine::SubscriptionId& id) {
    // The provider is held weakly and may have gone; an id of 0 means nothing was subscribed, as
    // for the right hand when both share one provider. Zeroing the id makes a repeated call
    // harmless.
    if (provider && id) provider->OnDamageProvided().Unsubscribe(id);
    id = 0;
  };
  leave(_leftDamageProvider.Get(), _leftSubscription);
  leave(_rightDamageProvider.Get(), _rightSubscription);
  // Bounded by the subscriptions, so nothing is touched when the list is empty, before the first
  // Subscribe or after an earlier Unsubscribe.
  for (std::size_t i = 0; i < _receiverSubscriptions.size(); ++i)
    if (combat::DamageReceiver* receiver = _damageReceivers[i].Get(); receiver && _receiverSubscriptions[i])
      receiver->OnDamageReceived().Unsubscribe(_receiverSubscriptions[i]);
  _receiverSubscriptions.clear();
}

}  // namespace ragduel::workshop
