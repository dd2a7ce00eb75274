/*
 * Checks once, at construction, that the network's layers fit together, then turns observations
 * into one value per branch. Act and Sample both start with Forward, which leaves the logits in
 * the caller's scratch with masked entries overwritten; Act takes the largest logit and Sample
 * draws in proportion to the softmax weights.
 */
#include "engine/agents/PolicyModel.h"

#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

PolicyModel::PolicyModel(Mlp<float> network, std::optional<TrainingSummary> training)
    : _network(std::move(network)), _training(std::move(training)) {
  const auto& n = _network;
  // Must come before the width is read: with an empty trunk, ObservationSize looks at the first
  // head.
  RAGDUEL_ASSERT(!n.headWeights.empty(), "a policy needs at least one branch");
  RAGDUEL_ASSERT(n.trunkWeights.size() == n.trunkBiases.size(), "one bias per trunk layer");
  RAGDUEL_ASSERT(n.headWeights.size() == n.headBiases.size(), "one bias per head");
  // Follows the data through the network: the observation size first, then each trunk layer's row
  // count, and at the end the column count required of the heads. With no trunk, the heads read
  // the observations directly.
  Eigen::Index width = n.ObservationSize();
  if (n.normalise) RAGDUEL_ASSERT(n.mean.size() == width && n.std.size() == width, "normaliser width");
  for (std::size_t i = 0; i < n.trunkWeights.size(); ++i) {
    RAGDUEL_ASSERT(n.trunkWeights[i].cols() == width, "trunk layers must chain");
    RAGDUEL_ASSERT(n.trunkBiases[i].size() == n.trunkWeights[i].rows(), "trunk bias width");
    width = n.trunkWeights[i].rows();
  }
  for (std::size_t b = 0; b < n.headWeights.size(); ++b) {
    RAGDUEL_ASSERT(n.headWeights[b].cols() == width, "heads read the last trunk layer");
    RAGDUEL_ASSERT(n.headWeights[b].rows() >= 1, "a branch needs at least one value");
    RAGDUEL_ASSERT(n.headBiases[b].size() == n.headWeights[b].rows(), "head bias width");
  }
}

std::vector<int> PolicyModel::BranchSizes() const {
  std::vector<int> sizes;
  for (const auto& head : _network.headWeights) sizes.push_back(static_cast<int>(head.rows()));
  return sizes;
}

std::vector<int> PolicyModel::HiddenSizes() const {
  std::vector<int> sizes;
  for (const auto& layer : _network.trunkWeights) sizes.push_back(static_cast<int>(layer.rows()));
  return sizes;
}

void PolicyModel::Forward(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch,
                          const ActionBuffers& actions) const {
  RAGDUEL_ASSERT(static_cast<int>(observations.size()) == ObservationSize(),
                 "observation width differs from the model's");
  RAGDUEL_ASSERT(static_cast<int>(actions.BranchCount()) == _network.BranchCount(),
                 "action buffer width differs from the model's");
  // Views the caller's floats as a single column without copying, so the batch is 1 and column 0
  // of the logits is the only sample.
  const Eigen::Map<const Eigen::VectorXf> input(observations.data(), static_cast<Eigen::Index>(observations.size()));
  _network.Forward(input, scratch);
  if (mask == nullptr || !mask->AnyDisabled()) return;
  for (int b = 0; b < _network.BranchCount(); ++b)
    for (Eigen::Index a = 0; a < scratch.logits[b].rows(); ++a)
      if (!mask->IsActionEnabled(b, static_cast<int>(a))) scratch.logits[b](a, 0) = MaskedLogit;
}

void PolicyModel::Act(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch,
                      ActionBuffers& actions) const {
  Forward(observations, mask, scratch, actions);
  auto chosen = actions.DiscreteActions();
  for (int b = 0; b < _network.BranchCount(); ++b) {
    Eigen::Index best = 0;
    // Softmax keeps the order of the logits, so the largest one is also the most likely value and
    // no exponentials are needed.
    scratch.logits[b].col(0).maxCoeff(&best);
    chosen[b] = static_cast<int>(best);
  }
}

void PolicyModel::Sample(std::span<const float> observations, const ActionMask* mask, Mlp<float>::Pass& scratch,
                         Random& random, ActionBuffers& actions) const {
  Forward(observations, mask, scratch, actions);
  auto chosen = actions.DiscreteActions();
  for (int b = 0; b < _network.BranchCount(); ++b) {
    const auto logits = scratch.logits[b].col(0);
    // Masked values sit at MaskedLogit: their weight underflows to exactly 0. A branch with
    // every value masked has equal weights; it takes value 0, as Act does.
    const float top = logits.maxCoeff();
    // Subtracting the top makes the largest weight exactly 1, so big logits cannot overflow the
    // exponential.
    const Eigen::VectorXf weights = (logits.array() - top).exp().matrix();
    // Without a mask, logits this low are the network's own output and are still sampled.
    const bool allMasked = mask != nullptr && top <= MaskedLogit;
    // Scaling the draw by the sum avoids normalising the weights. With weights 1 and 0.5, a draw
    // of 1.2 leaves 0.2 after the first and falls below zero at the second, so value 1 is chosen.
    float draw = random.Range(0.0f, 1.0f) * weights.sum();
    int value = 0;
    if (!allMasked)
      for (Eigen::Index a = 0; a < weights.size(); ++a) {
        value = static_cast<int>(a);
        // The comparison is strict so that a draw of exactly 0 passes over a leading masked value,
        // whose weight of 0 leaves the draw at 0.
        if ((draw -= weights(a)) < 0.0f) break;
      }
    // Rounding can leave the draw past the last weight: the last enabled value then.
    while (value > 0 && weights(value) == 0.0f) --value;
    chosen[b] = value;
  }
}

}  // namespace ragduel::engine::agents
