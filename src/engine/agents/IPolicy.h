#pragma once
// IPolicy: an outside source of decisions for agents of the Default type; the trainer connects
// one per behaviour name and learns from what it is told here. Called on the thread that runs the
// agent's world (a training environment's own worker thread), inside the agent's decision, in
// step order.
#include <span>

#include "engine/agents/ActionBuffers.h"
#include "engine/agents/ActionMask.h"

namespace ragduel::engine::agents {

class Agent;

struct DecisionStep {
  const Agent& agent;
  std::span<const float> observations;  // the behaviour's observation size
  const ActionMask& mask;
  // Rewards added since the previous decision: that decision's reward. At an episode's first
  // decision there is no previous one, and trainers drop what was added before it.
  float reward;
  bool episodeStart;
};

// "Terminated" is a true end (no value beyond it); "truncated" is an interruption (a time limit)
// whose return is bootstrapped from the value of `observations`.
enum class EpisodeEndKind { Terminated, Truncated };

struct EpisodeEnd {
  const Agent& agent;
  std::span<const float> observations;  // collected at the end
  float reward;                         // added since the last decision: credited to it
  EpisodeEndKind kind;
};

class IPolicy {
 public:
  virtual ~IPolicy() = default;
  virtual void Decide(const DecisionStep& step, ActionBuffers& actions) = 0;
  virtual void OnEpisodeEnd(const EpisodeEnd& end) = 0;
};

}  // namespace ragduel::engine::agents
