#pragma once
// BehaviourDescription: what an agent's policy must fit. Agents with one name share a policy
// (the trainer trains one network per name); a model file is checked against the sizes.
#include <string>
#include <vector>

namespace ragduel::engine::agents {

// Default: the trainer's policy when one is connected, else the model, else the heuristic.
// HeuristicOnly: always the agent's Heuristic. InferenceOnly: always the model.
enum class BehaviourType { Default, HeuristicOnly, InferenceOnly };

struct BehaviourDescription {
  std::string name;
  int observationSize = 0;
  std::vector<int> branchSizes;  // values per discrete branch, each >= 1
  BehaviourType type = BehaviourType::Default;
  // A model picks each branch's value by sampling its distribution (as it acted in training);
  // true takes the most likely value instead (same inputs, same actions).
  bool deterministicInference = false;
};

}  // namespace ragduel::engine::agents
