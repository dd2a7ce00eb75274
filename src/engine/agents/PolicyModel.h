#pragma once
// PolicyModel: a trained multilayer perceptron that picks one value per discrete branch.
// Immutable once built, so one model is shared (std::shared_ptr<const PolicyModel>) by every
// agent of a behaviour; the scratch pass belongs to the caller, so Act is safe on any thread.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Random.h"

#include "engine/agents/ActionBuffers.h"
#include "engine/agents/ActionMask.h"
#include "engine/agents/Mlp.h"
#include "engine/core/Random.h"

namespace ragduel::engine::agents {

// Logit given to a masked value: far below any trained logit, still finite.
inline constexpr float MaskedLogit = -1e8f;

// How a trained model came to be, written into its file by the trainer; hand-set models have none.
struct TrainingSummary {
  std::int64_t physicsSteps = 0;  // summed over all training environments
  std::int64_t decisions = 0;
  std::uint64_t seed = 0;
  double meanEpisodeReward = 0.0;  // over the last completed episodes
  double meanEpisodeLength = 0.0;  // decisions per episode, same window

  bool operator==(const TrainingSummary&) const = default;
};

class PolicyModel {
 public:
  // `network` must be consistent (layer widths chain, one head per branch): asserted.
  explicit PolicyModel(Mlp<float> network, std::optional<TrainingSummary> training = std::nullopt);

  const Mlp<float>& Network() const { return _network; }
  int ObservationSize() const { return _network.ObservationSize(); }
  std::vector<int> BranchSizes() const;
  std::vector<int> HiddenSizes() const;
  const std::optional<TrainingSummary>& Training() const { return _training; }

  // Greedy action per branch: the index of the highest logit among enabled values (the first
  // one on ties). `mask` may be null; `observations` must have ObservationSize() entries.
  void Act(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch,
           ActionBuffers& actions) const;
  // A value per branch drawn from the softmax of its logits (masked values never), with one
  // uniform draw of `random` per branch: the policy as it acted while it was trained.
  void Sample(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch, Random& random,
              ActionBuffers& actions) const;

 private:
  // The logits of every branch in `scratch`, masked values set to MaskedLogit.
  void Forward(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch,
               const ActionBuffers& actions) const;

  Mlp<float> _network;
  std::optional<TrainingSummary> _training;
};

}  // namespace ragduel::engine::agents
