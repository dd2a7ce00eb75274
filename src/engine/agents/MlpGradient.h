#pragma once
// MlpGradient<Scalar>: the gradient of a loss with respect to every weight and bias of an
// Mlp<Scalar>, shaped like the network, and the backward pass that fills it from a forward
// Pass and the loss's gradient with respect to each branch's logits. The normaliser is data,
// not a parameter: it gets no gradient.
//
// Parameter order, used by the optimiser and the checkpoint: trunk.0.weight, trunk.0.bias, ...,
// head.0.weight, head.0.bias, ...
#include <vector>

#include "engine/agents/Mlp.h"

namespace ragduel::engine::agents {

template <class Scalar>
struct MlpGradient {
  using Matrix = typename Mlp<Scalar>::Matrix;
  using Vector = typename Mlp<Scalar>::Vector;

  std::vector<Matrix> trunkWeights;
  std::vector<Vector> trunkBiases;
  std::vector<Matrix> headWeights;
  std::vector<Vector> headBiases;

  // Zeros shaped like `network`.
  static MlpGradient ZerosLike(const Mlp<Scalar>& network) {
    MlpGradient g;
    for (const auto& w : network.trunkWeights) g.trunkWeights.push_back(Matrix::Zero(w.rows(), w.cols()));
    for (const auto& b : network.trunkBiases) g.trunkBiases.push_back(Vector::Zero(b.size()));
    for (const auto& w : network.headWeights) g.headWeights.push_back(Matrix::Zero(w.rows(), w.cols()));
    for (const auto& b : network.headBiases) g.headBiases.push_back(Vector::Zero(b.size()));
    return g;
  }

  // Adds this batch's gradient. `dLogits[b]` is dLoss/dlogits of branch b, [branchSize, batch];
  // `pass` is the forward pass that produced those logits.
  void Backward(const Mlp<Scalar>& network, const typename Mlp<Scalar>::Pass& pass,
                const std::vector<Matrix>& dLogits) {
    const Matrix& last = pass.hidden.empty() ? pass.input : pass.hidden.back();
    Matrix dLast = Matrix::Zero(last.rows(), last.cols());
    for (std::size_t b = 0; b < network.headWeights.size(); ++b) {
      headWeights[b].noalias() += dLogits[b] * last.transpose();
      headBiases[b] += dLogits[b].rowwise().sum();
      dLast.noalias() += network.headWeights[b].transpose() * dLogits[b];
    }
    for (std::size_t i = network.trunkWeights.size(); i-- > 0;) {
      const Matrix& out = pass.hidden[i];
      // Derivative of the activation from its output: tanh' = 1 - h^2; relu' = (h > 0).
      if (network.activation == Activation::Tanh)
        dLast.array() *= Scalar(1) - out.array().square();
      else
        dLast.array() *= (out.array() > Scalar(0)).template cast<Scalar>();
      const Matrix& in = i == 0 ? pass.input : pass.hidden[i - 1];
      trunkWeights[i].noalias() += dLast * in.transpose();
      trunkBiases[i] += dLast.rowwise().sum();
      if (i > 0) dLast = network.trunkWeights[i].transpose() * dLast;
    }
  }

  // Calls `visit(parameterData, gradientData, count)` for each tensor in parameter order.
  template <class Visit>
  static void ForEachTensor(Mlp<Scalar>& network, MlpGradient& gradient, Visit&& visit) {
    for (std::size_t i = 0; i < network.trunkWeights.size(); ++i) {
      visit(network.trunkWeights[i].data(), gradient.trunkWeights[i].data(), network.trunkWeights[i].size());
      visit(network.trunkBiases[i].data(), gradient.trunkBiases[i].data(), network.trunkBiases[i].size());
    }
    for (std::size_t b = 0; b < network.headWeights.size(); ++b) {
      visit(network.headWeights[b].data(), gradient.headWeights[b].data(), network.headWeights[b].size());
      visit(network.headBiases[b].data(), gradient.headBiases[b].data(), network.headBiases[b].size());
    }
  }

  Scalar SquaredNorm() const {
    Scalar sum = 0;
    for (const auto& t : trunkWeights) sum += t.squaredNorm();
    for (const auto& t : trunkBiases) sum += t.squaredNorm();
    for (const auto& t : headWeights) sum += t.squaredNorm();
    for (const auto& t : headBiases) sum += t.squaredNorm();
    return sum;
  }

  void Scale(Scalar factor) {
    for (auto& t : trunkWeights) t *= factor;
    for (auto& t : trunkBiases) t *= factor;
    for (auto& t : headWeights) t *= factor;
    for (auto& t : headBiases) t *= factor;
  }

  void SetZero() {
    for (auto& t : trunkWeights) t.setZero();
    for (auto& t : trunkBiases) t.setZero();
    for (auto& t : headWeights) t.setZero();
    for (auto& t : headBiases) t.setZero();
  }
};

}  // namespace ragduel::engine::agents
