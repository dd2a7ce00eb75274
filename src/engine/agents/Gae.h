#pragma once
// Generalised advantage estimation over one environment's sequence of decisions, in the order
// they were taken. An episode's last step either terminated (nothing lies beyond it: no
// bootstrap) or was truncated (a time limit: the return goes on as the value of the final
// observation); either way the recursion does not cross into the next episode.
//
//   delta_t = r_t + gamma * V(next_t) - V(s_t)
//   A_t     = delta_t + gamma * lambda * A_{t+1}   (A_{t+1} = 0 after an episode's last step)
//   R_t     = A_t + V(s_t)                          (the value target)
#include <span>

namespace ragduel::engine::agents {

enum class StepEnd { None, Terminated, Truncated };

struct GaeStep {
  float reward = 0.0f;
  float value = 0.0f;  // V(s_t) when the step was taken
  StepEnd end = StepEnd::None;
  float finalValue = 0.0f;  // Truncated only: V of the episode's final observation
};

// `nextValue` is V of the observation after the sequence's last step, used when that step does
// not end an episode (the rollout stopped in mid-episode). Writes one advantage and one return
// per step.
void ComputeGae(std::span<const GaeStep> steps, float nextValue, float gamma, float lambda, std::span<float> advantages,
                std::span<float> returns);

}  // namespace ragduel::engine::agents
