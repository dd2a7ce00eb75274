#pragma once
// RunningNormaliser: running mean and variance of each observation (merged batch by batch with
// Chan's parallel formula, in double), frozen into a network's `mean`/`std` so the game's forward
// pass normalises exactly as the trainer did. Before any observation: mean 0, std 1.
#include <cstdint>

#include "engine/agents/Mlp.h"

namespace ragduel::engine::agents {

class RunningNormaliser {
 public:
  // Added to the variance before the square root: a constant observation (a flag never set yet)
  // gets std 0.01 rather than 0, so it neither divides by zero nor blows up when it first changes.
  static constexpr double VarianceFloor = 1e-4;

  RunningNormaliser() = default;
  explicit RunningNormaliser(int size);

  // `observations` is [size, batch].
  void Add(const Eigen::MatrixXf& observations);
  void Freeze(Eigen::VectorXf& mean, Eigen::VectorXf& std) const;

  double Count() const { return _count; }
  const Eigen::VectorXd& Mean() const { return _mean; }
  const Eigen::VectorXd& SquaredDeviations() const { return _squaredDeviations; }
  // For checkpoints: the exact state written by Count, Mean and SquaredDeviations.
  void Restore(double count, Eigen::VectorXd mean, Eigen::VectorXd squaredDeviations);

 private:
  double _count = 0.0;
  Eigen::VectorXd _mean;
  Eigen::VectorXd _squaredDeviations;  // sum over samples of (x - mean)^2
};

}  // namespace ragduel::engine::agents
