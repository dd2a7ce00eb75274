/*
 * Runs an agent's decision cycle. A request picks a source, refreshes the mask and the
 * observations, lets the source fill the action buffer and passes it to OnActionReceived;
 * RequestAction repeats that buffer without deciding anew. Rewards gather between decisions, and
 * what is pending when an episode finishes goes to the policy's end report, if one is made. Setup
 * waits for the first decision or episode end.
 */
#include "engine/agents/Agent.h"

#include "engine/core/Random.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ragduel::engine::agents {

void Agent::EnsureInitialized() {
  if (_initialized) return;
  _parameters = GetGameObject().GetComponent<BehaviourParameters>();
  RAGDUEL_ASSERT(_parameters != nullptr, "an Agent needs BehaviourParameters on its object");
  const BehaviourDescription& description = _parameters->Description();
  _sensor = VectorSensor(description.observationSize);
  _mask = ActionMask(description.branchSizes);
  _actions = ActionBuffers(description.branchSizes.size());
  // Set before the callbacks, so that one of them requesting a decision or ending the episode does
  // not run the setup again.
  _initialized = true;
  Initialize();
  OnEpisodeBegin();
}

Agent::Source Agent::ChooseSource() {
  const bool hasModel = _parameters->Model() != nullptr;
  switch (_parameters->Type()) {
    case BehaviourType::HeuristicOnly:
      return Source::Heuristic;
    case BehaviourType::InferenceOnly:
      if (hasModel) return Source::Model;
      // A refused model was logged when it was refused; an absent one is logged here, once.
      if (!_parameters->ModelRefused() && !_missingModelLogged) {
        Log::Error("agents", "behaviour \"" + _parameters->Description().name +
                                 "\": inference only, but no model is set; the agent takes no actions");
        _missingModelLogged = true;
      }
      return Source::None;
    case BehaviourType::Default:
      break;
  }
  // A policy comes before the model, and the heuristic serves only when no model was given. A
  // refused model yields no actions instead of falling back to the heuristic.
  if (_policy) return Source::Policy;
  if (hasModel) return Source::Model;
  return _parameters->ModelRefused() ? Source::None : Source::Heuristic;
}

void Agent::Observe() {
  _sensor.Reset();
  CollectObservations(_sensor);
  const int expected = _parameters->Description().observationSize;
  if (_sensor.Size() != expected) {
    if (!_sizeWarningLogged)
      Log::Warning("agents", "behaviour \"" + _parameters->Description().name + "\": expected " +
                                 std::to_string(expected) + " observations, got " + std::to_string(_sensor.Size()) +
                                 "; padded or cut to fit");
    _sizeWarningLogged = true;
    // The source must get the size it was described with, so the count is mended at each decision
    // although the warning is logged once.
    _sensor.Resize(expected);
  }
}

void Agent::RequestDecision() {
  if (!IsActiveAndEnabled()) return;
  EnsureInitialized();
  const Source source = ChooseSource();
  if (source == Source::None) return;

  _mask.EnableAll();
  WriteDiscreteActionMask(_mask);
  Observe();
  _actions.Clear();
  // Taken and zeroed before OnActionReceived, so rewards added there count towards the next
  // decision.
  const float reward = _pendingReward;
  _pendingReward = 0.0f;
  switch (source) {
    case Source::Policy:
      _policy->Decide({*this, _sensor.Observations(), _mask, reward, _decisionsThisEpisode == 0}, _actions);
      break;
    case Source::Model:
      if (_parameters->Description().deterministicInference)
        _parameters->Model()->Act(_sensor.Observations(), &_mask, _scratch, _actions);
      else
        _parameters->Model()->Sample(_sensor.Observations(), &_mask, _scratch, Random::Engine(), _actions);
      break;
    case Source::Heuristic:
      Heuristic(_actions);
      break;
    case Source::None:
      break;
  }
  // Both fields change before OnActionReceived, which may finish the episode and reset them; set
  // afterwards, they would mark the new episode as already begun.
  ++_decisionsThisEpisode;
  _hasActed = true;
  OnActionReceived(_actions);
}

void Agent::RequestAction() {
  if (!IsActiveAndEnabled() || !_hasActed) return;
  OnActionReceived(_actions);
}

void Agent::AddReward(float reward) {
  _pendingReward += reward;
  _cumulativeReward += reward;
}

void Agent::SetReward(float reward) {
  // Replaces only the pending part. With 5 cumulative, 2 of it pending, SetReward(3) gives 5 + 3 -
  // 2 = 6 and leaves 3 pending.
  _cumulativeReward += reward - _pendingReward;
  _pendingReward = reward;
}

void Agent::FinishEpisode(EpisodeEndKind kind) {
  EnsureInitialized();
  // ChooseSource consults the policy for the Default type alone, so an agent of another type
  // reports no end to it.
  if (_policy && _parameters->Type() == BehaviourType::Default) {
    // Observed before OnEpisodeBegin, so the policy gets the state in which the episode ended.
    Observe();
    _policy->OnEpisodeEnd({*this, _sensor.Observations(), _pendingReward, kind});
  }
  _pendingReward = 0.0f;
  _cumulativeReward = 0.0f;
  _decisionsThisEpisode = 0;
  // _actions is left as it is: EndEpisode is often called from OnActionReceived, whose argument
  // it is. Only repeating it into the new episode is stopped.
  _hasActed = false;
  ++_completedEpisodes;
  OnEpisodeBegin();
}

}  // namespace ragduel::engine::agents
