#pragma once
// Agent: base of every component driven by a policy. It needs BehaviourParameters on its object.
//
// Decision cycle (RequestDecision, usually from a DecisionRequester at a physics step):
//   WriteDiscreteActionMask -> CollectObservations -> choose -> OnActionReceived
// The choice comes from, by behaviour type:
//   Default        connected policy (trainer) > model > heuristic; a refused model: no action
//   HeuristicOnly  Heuristic
//   InferenceOnly  model; none (refused or never set): no action, logged once
// Episodes: OnEpisodeBegin runs at creation and after every EndEpisode (terminated) or
// EpisodeInterrupted (truncated). Rewards added between decisions are summed and credited to the
// last decision: the connected policy receives the sum with the next decision or episode end.
#include <cstdint>
#include <memory>

#include "engine/agents/ActionBuffers.h"
#include "engine/agents/ActionMask.h"
#include "engine/agents/BehaviourParameters.h"
#include "engine/agents/IPolicy.h"
#include "engine/agents/VectorSensor.h"
#include "engine/core/Component.h"

namespace ragduel::engine::agents {

class Agent : public Component {
 public:
  // Runs a whole decision now. Does nothing while the agent is not active and enabled.
  void RequestDecision();
  // Applies the last chosen actions again (between decisions); nothing before the first one.
  void RequestAction();

  void AddReward(float reward);
  // Replaces the reward gathered since the last decision.
  void SetReward(float reward);
  // Sum of the episode's rewards so far.
  float CumulativeReward() const { return _cumulativeReward; }

  // The episode reached a true end.
  void EndEpisode() { FinishEpisode(EpisodeEndKind::Terminated); }
  // The episode was cut short (time limit, fight stopped): not a terminal state.
  void EpisodeInterrupted() { FinishEpisode(EpisodeEndKind::Truncated); }

  int CompletedEpisodes() const { return _completedEpisodes; }
  int DecisionsThisEpisode() const { return _decisionsThisEpisode; }
  const ActionBuffers& LastActions() const { return _actions; }

  // Not owned beyond the shared pointer; null disconnects. Used by Default agents only.
  void SetPolicy(std::shared_ptr<IPolicy> policy) { _policy = std::move(policy); }

 protected:
  // Creation step: runs once, before the first episode begins (at Start or at the first
  // request, whichever comes first), when authored fields are in place.
  virtual void Initialize() {}
  virtual void OnEpisodeBegin() {}
  virtual void CollectObservations(VectorSensor& sensor) { (void)sensor; }
  virtual void OnActionReceived(const ActionBuffers& actions) { (void)actions; }
  // Fills actions for HeuristicOnly (and Default without a model); the default picks 0 in
  // every branch.
  virtual void Heuristic(ActionBuffers& actions) { (void)actions; }
  virtual void WriteDiscreteActionMask(ActionMask& mask) { (void)mask; }

  // A subclass that overrides Start calls this one first.
  void Start() override { EnsureInitialized(); }

 private:
  enum class Source { None, Policy, Model, Heuristic };

  void EnsureInitialized();
  Source ChooseSource();
  void Observe();
  void FinishEpisode(EpisodeEndKind kind);

  BehaviourParameters* _parameters = nullptr;  // on this object; found at initialisation
  std::shared_ptr<IPolicy> _policy;
  VectorSensor _sensor;
  ActionMask _mask;
  ActionBuffers _actions;
  Mlp<float>::Pass _scratch;
  bool _initialized = false;
  bool _hasActed = false;  // _actions holds a decision of this episode
  bool _missingModelLogged = false;
  bool _sizeWarningLogged = false;
  float _pendingReward = 0.0f;  // since the last decision
  float _cumulativeReward = 0.0f;
  int _decisionsThisEpisode = 0;
  int _completedEpisodes = 0;
};

}  // namespace ragduel::engine::agents
