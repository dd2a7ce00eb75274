#pragma once
// The clipped PPO objective for multi-discrete actions and its exact gradient, for any scalar
// (float in training, double in the gradient checks).
//
//   logp_i   = sum over branches of log softmax(logits_b)[a_bi]   (joint: one ratio per sample)
//   r_i      = exp(logp_i - oldLogp_i)
//   policy   = -mean_i min(r_i A_i, clip(r_i, 1 - eps, 1 + eps) A_i)
//   value    = mean_i (V_i - R_i)^2
//   entropy  = mean_i sum_b H_bi, over enabled values only
//   total    = policy + valueCoefficient * value - entropyCoefficient * entropy
//
// Masked values get probability 0 exactly, as the game's logit of -1e8 gives them; a branch with
// no enabled value is forced to 0 and adds nothing to logp, entropy or the gradient.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/agents/MlpGradient.h"

namespace ragduel::engine::agents {

template <class Scalar>
struct PpoBatch {
  using Matrix = typename Mlp<Scalar>::Matrix;
  using Vector = typename Mlp<Scalar>::Vector;
  using MaskMatrix = Eigen::Matrix<std::uint8_t, Eigen::Dynamic, Eigen::Dynamic>;

  Matrix observations;      // [observationSize, n], raw: the networks normalise
  Eigen::MatrixXi actions;  // [branchCount, n]
  MaskMatrix enabled;       // [sum of branch sizes, n], 1 = may be chosen; empty = all enabled
  Vector oldLogProbs;       // [n], joint, under the policy that acted
  Vector advantages;        // [n]
  Vector returns;           // [n], the value targets

  void Resize(int observationSize, int branchCount, int valueCount, Eigen::Index n) {
    observations.resize(observationSize, n);
    actions.resize(branchCount, n);
    enabled.resize(valueCount, n);
    oldLogProbs.resize(n);
    advantages.resize(n);
    returns.resize(n);
  }
};

struct PpoCoefficients {
  double clipRange = 0.2;
  double valueCoefficient = 0.5;
  double entropyCoefficient = 5e-3;
};

template <class Scalar>
struct PpoLossTerms {
  Scalar total = 0;
  Scalar policy = 0;
  Scalar value = 0;
  Scalar entropy = 0;
  Scalar clipFraction = 0;  // share of samples whose ratio left [1 - eps, 1 + eps]
  Scalar approxKl = 0;      // mean of (r - 1) - log r

  PpoLossTerms& operator+=(const PpoLossTerms& o) {
    total += o.total, policy += o.policy, value += o.value, entropy += o.entropy;
    clipFraction += o.clipFraction, approxKl += o.approxKl;
    return *this;
  }
  PpoLossTerms operator*(Scalar factor) const {
    return {total * factor,   policy * factor,       value * factor,
            entropy * factor, clipFraction * factor, approxKl * factor};
  }
};

// Log-probabilities of one branch's values in one sample over the enabled ones (`enabled` may be
// null: all are); disabled values get -infinity. Returns false when no value is enabled.
template <class Scalar>
bool MaskedLogSoftmax(const Scalar* logits, const std::uint8_t* enabled, int size, Scalar* logProbs, Scalar& entropy) {
  Scalar top = -std::numeric_limits<Scalar>::infinity();
  for (int k = 0; k < size; ++k)
    if (enabled == nullptr || enabled[k]) top = std::max(top, logits[k]);
  entropy = 0;
  if (top == -std::numeric_limits<Scalar>::infinity()) {
    for (int k = 0; k < size; ++k) logProbs[k] = k == 0 ? Scalar(0) : -std::numeric_limits<Scalar>::infinity();
    return false;
  }
  Scalar sum = 0;
  for (int k = 0; k < size; ++k)
    if (enabled == nullptr || enabled[k]) sum += std::exp(logits[k] - top);
  const Scalar logSum = top + std::log(sum);
  for (int k = 0; k < size; ++k) {
    if (enabled != nullptr && !enabled[k]) {
      logProbs[k] = -std::numeric_limits<Scalar>::infinity();
      continue;
    }
    logProbs[k] = logits[k] - logSum;
    entropy -= std::exp(logProbs[k]) * logProbs[k];
  }
  return true;
}

template <class Scalar>
struct PpoWorkspace {
  typename Mlp<Scalar>::Pass policyPass;
  typename Mlp<Scalar>::Pass valuePass;
  std::vector<typename Mlp<Scalar>::Matrix> logProbs;  // per branch, like the logits
  std::vector<typename Mlp<Scalar>::Matrix> dLogits;
  typename Mlp<Scalar>::Matrix dValue;
  std::vector<std::uint8_t> available;  // [branch * n + i]: the branch had an enabled value
};

// Evaluates the loss on `batch`; when the gradients are given, adds dLoss/dparameters to them.
// `value` is a network with one head of one value.
template <class Scalar>
PpoLossTerms<Scalar> EvaluatePpoLoss(const Mlp<Scalar>& policy, const Mlp<Scalar>& value, const PpoBatch<Scalar>& batch,
                                     const PpoCoefficients& c, PpoWorkspace<Scalar>& w,
                                     MlpGradient<Scalar>* policyGradient = nullptr,
                                     MlpGradient<Scalar>* valueGradient = nullptr) {
  using Matrix = typename Mlp<Scalar>::Matrix;
  const Eigen::Index n = batch.observations.cols();
  const int branches = policy.BranchCount();
  const Scalar count = static_cast<Scalar>(n);
  policy.Forward(batch.observations, w.policyPass);
  value.Forward(batch.observations, w.valuePass);
  w.logProbs.resize(branches);
  w.available.assign(static_cast<std::size_t>(branches * n), 0);

  PpoLossTerms<Scalar> terms;
  std::vector<Scalar> jointLogProb(n, Scalar(0));
  std::vector<Scalar> branchEntropy(static_cast<std::size_t>(branches * n), Scalar(0));
  int offset = 0;  // first row of this branch in `enabled`
  for (int b = 0; b < branches; ++b) {
    const Matrix& logits = w.policyPass.logits[b];
    const int size = static_cast<int>(logits.rows());
    w.logProbs[b].resize(size, n);
    for (Eigen::Index i = 0; i < n; ++i) {
      const std::uint8_t* enabled = batch.enabled.size() == 0 ? nullptr : batch.enabled.col(i).data() + offset;
      Scalar& entropy = branchEntropy[b * n + i];
      if (!MaskedLogSoftmax(logits.col(i).data(), enabled, size, w.logProbs[b].col(i).data(), entropy)) continue;
      w.available[b * n + i] = 1;
      jointLogProb[i] += w.logProbs[b](batch.actions(b, i), i);
      terms.entropy += entropy / count;
    }
    offset += size;
  }

  const Scalar eps = static_cast<Scalar>(c.clipRange);
  std::vector<Scalar> dLogProb(n);  // dLoss/dlogp_i
  for (Eigen::Index i = 0; i < n; ++i) {
    const Scalar logRatio = jointLogProb[i] - batch.oldLogProbs[i];
    const Scalar ratio = std::exp(logRatio);
    const Scalar advantage = batch.advantages[i];
    const Scalar clipped = std::clamp(ratio, Scalar(1) - eps, Scalar(1) + eps);
    terms.policy -= std::min(ratio * advantage, clipped * advantage) / count;
    // The unclipped term is the minimum, and so carries the gradient, unless the ratio has left
    // the trust region on the side the advantage pushes it to.
    const bool unclipped = advantage >= 0 ? ratio <= Scalar(1) + eps : ratio >= Scalar(1) - eps;
    dLogProb[i] = unclipped ? -ratio * advantage / count : Scalar(0);
    terms.clipFraction += (ratio < Scalar(1) - eps || ratio > Scalar(1) + eps ? Scalar(1) : Scalar(0)) / count;
    terms.approxKl += (ratio - Scalar(1) - logRatio) / count;
  }
  const auto& values = w.valuePass.logits[0];
  for (Eigen::Index i = 0; i < n; ++i) {
    const Scalar error = values(0, i) - batch.returns[i];
    terms.value += error * error / count;
  }
  const Scalar valueCoefficient = static_cast<Scalar>(c.valueCoefficient);
  const Scalar entropyCoefficient = static_cast<Scalar>(c.entropyCoefficient);
  terms.total = terms.policy + valueCoefficient * terms.value - entropyCoefficient * terms.entropy;
  if (policyGradient == nullptr && valueGradient == nullptr) return terms;

  if (policyGradient != nullptr) {
    w.dLogits.resize(branches);
    for (int b = 0; b < branches; ++b) {
      const int size = static_cast<int>(w.logProbs[b].rows());
      w.dLogits[b].setZero(size, n);
      for (Eigen::Index i = 0; i < n; ++i) {
        if (!w.available[b * n + i]) continue;
        const int chosen = batch.actions(b, i);
        const Scalar entropy = branchEntropy[b * n + i];
        for (int k = 0; k < size; ++k) {
          const Scalar logP = w.logProbs[b](k, i);
          if (std::isinf(logP)) continue;  // disabled: a constant logit in the game
          const Scalar p = std::exp(logP);
          w.dLogits[b](k, i) = dLogProb[i] * ((k == chosen ? Scalar(1) : Scalar(0)) - p) +
                               entropyCoefficient / count * p * (logP + entropy);
        }
      }
    }
    policyGradient->Backward(policy, w.policyPass, w.dLogits);
  }
  if (valueGradient != nullptr) {
    w.dValue.resize(1, n);
    for (Eigen::Index i = 0; i < n; ++i)
      w.dValue(0, i) = valueCoefficient * Scalar(2) * (values(0, i) - batch.returns[i]) / count;
    valueGradient->Backward(value, w.valuePass, std::vector<Matrix>{w.dValue});
  }
  return terms;
}

}  // namespace ragduel::engine::agents
