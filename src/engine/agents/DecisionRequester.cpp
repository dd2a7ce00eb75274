/*
 * Turns physics steps into agent calls: a full decision, a repeat of the last actions, or nothing.
 * Both writers of the period clamp it to at least 1, which keeps the modulo from dividing by zero.
 */
#include "engine/agents/DecisionRequester.h"

#include <algorithm>

#include "engine/agents/Agent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profile.h"

namespace ragduel::engine::agents {

DecisionRequester::DecisionRequester(DecisionRequesterDef def)
    : _period(std::max(1, def.period)),
      _offset(def.offset),
      _takeActionsBetweenDecisions(def.takeActionsBetweenDecisions) {}

void DecisionRequester::SetDecisionPeriod(int period) { _period = std::max(1, period); }

// With period 5 and offset 2, steps 3, 8 and 13 decide.
bool DecisionRequester::IsDecisionStep(std::int64_t step) const {
  // Zero exactly when divisible, whatever the sign: a negative offset still decides once a period.
  return (step + _offset) % _period == 0;
}

void DecisionRequester::FixedUpdate() {
  const Profile::Scope profile(ProfileSystem::Agents);
  // Counted before the agent lookup, so steps without an Agent still advance the schedule.
  const std::int64_t step = _step++;
  Agent* agent = GetGameObject().GetComponent<Agent>();
  if (agent == nullptr) return;
  if (IsDecisionStep(step))
    agent->RequestDecision();
  else if (_takeActionsBetweenDecisions)
    agent->RequestAction();
}

}  // namespace ragduel::engine::agents
