#pragma once
// Mlp<Scalar>: the policy network's forward pass, shared by the game (float, batch 1) and the
// trainer (float batches; double for gradient checks), so both compute exactly the same logits.
//
//   x  = (observation - mean) / std           (only when `normalise`)
//   h0 = act(W0 x + b0), h1 = act(W1 h0 + b1), ...   (the shared trunk; may be empty)
//   logits_b = Hb h_last + cb                   (one linear head per discrete branch)
//
// Matrices are [out, in]; a batch is one column per sample. The pass keeps every layer's output
// so the trainer can run backpropagation from it; reusing one pass avoids reallocation.
#include <Eigen/Core>
#include <cmath>
#include <vector>

namespace ragduel::engine::agents {

enum class Activation { Tanh, Relu };

template <class Scalar>
struct Mlp {
  using Matrix = Eigen::Matrix<Scalar, Eigen::Dynamic, Eigen::Dynamic>;
  using Vector = Eigen::Matrix<Scalar, Eigen::Dynamic, 1>;

  struct Pass {
    Matrix input;                // normalised observations [observationSize, batch]
    std::vector<Matrix> hidden;  // post-activation output of each trunk layer
    std::vector<Matrix> logits;  // per branch [branchSize, batch]
  };

  Activation activation = Activation::Tanh;
  bool normalise = false;
  Vector mean;  // per observation; used only when `normalise`
  Vector std;   // per observation, > 0; used only when `normalise`
  std::vector<Matrix> trunkWeights;
  std::vector<Vector> trunkBiases;
  std::vector<Matrix> headWeights;
  std::vector<Vector> headBiases;

  int ObservationSize() const {
    return static_cast<int>(trunkWeights.empty() ? headWeights.front().cols() : trunkWeights.front().cols());
  }
  int BranchCount() const { return static_cast<int>(headWeights.size()); }

  // `observations` is [observationSize, batch].
  template <class Derived>
  void Forward(const Eigen::MatrixBase<Derived>& observations, Pass& pass) const {
    if (normalise)
      pass.input = (observations.colwise() - mean).array().colwise() / std.array();
    else
      pass.input = observations;
    pass.hidden.resize(trunkWeights.size());
    const Matrix* last = &pass.input;
    for (std::size_t i = 0; i < trunkWeights.size(); ++i) {
      Matrix& out = pass.hidden[i];
      out.noalias() = trunkWeights[i] * *last;
      out.colwise() += trunkBiases[i];
      if (activation == Activation::Tanh)
        out = out.array().tanh();
      else
        out = out.array().max(Scalar(0));
      last = &out;
    }
    pass.logits.resize(headWeights.size());
    for (std::size_t b = 0; b < headWeights.size(); ++b) {
      pass.logits[b].noalias() = headWeights[b] * *last;
      pass.logits[b].colwise() += headBiases[b];
    }
  }
};

}  // namespace ragduel::engine::agents
