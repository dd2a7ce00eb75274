/*
 * Walks the steps from last to first, because each advantage builds on the one after it.
 */
#include "engine/agents/Gae.h"

#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

void ComputeGae(std::span<const GaeStep> steps, float nextValue, float gamma, float lambda, std::span<float> advantages,
                std::span<float> returns) {
  RAGDUEL_ASSERT(advantages.size() == steps.size() && returns.size() == steps.size(), "one output per step");
  // Accumulated in double: a long rollout sums many small terms.
  double running = 0.0;
  double following = nextValue;  // V of the state after step t
  for (std::size_t t = steps.size(); t-- > 0;) {
    const GaeStep& step = steps[t];
    double bootstrap = following;
    if (step.end != StepEnd::None) {
      // Clearing the sum here drops what was gathered from the following episode. With gamma and
      // lambda 0.5, values 0 and rewards 1, 1 ending in termination, the advantages are 1.25 and
      // 1.
      running = 0.0;
      bootstrap = step.end == StepEnd::Truncated ? step.finalValue : 0.0;
    }
    const double delta = step.reward + gamma * bootstrap - step.value;
    running = delta + static_cast<double>(gamma) * lambda * running;
    advantages[t] = static_cast<float>(running);
    returns[t] = static_cast<float>(running + step.value);
    following = step.value;
  }
}

}  // namespace ragduel::engine::agents
