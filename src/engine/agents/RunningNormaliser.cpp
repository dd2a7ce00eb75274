/*
 * Keeps a count, a mean and a sum of squared deviations per observation, all in double, and merges
 * whole batches into them. Freeze turns that state into the float mean and std a network uses,
 * while Restore replaces it wholesale.
 */
#include "engine/agents/RunningNormaliser.h"

#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

RunningNormaliser::RunningNormaliser(int size)
    : _mean(Eigen::VectorXd::Zero(size)), _squaredDeviations(Eigen::VectorXd::Zero(size)) {}

void RunningNormaliser::Add(const Eigen::MatrixXf& observations) {
  RAGDUEL_ASSERT(observations.rows() == _mean.size(), "observation width differs from the normaliser's");
  const double batch = static_cast<double>(observations.cols());
  if (batch == 0.0) return;
  const Eigen::MatrixXd x = observations.cast<double>();
  const Eigen::VectorXd batchMean = x.rowwise().mean();
  const Eigen::VectorXd batchSquares = (x.colwise() - batchMean).array().square().rowwise().sum();
  const double total = _count + batch;
  const Eigen::VectorXd delta = batchMean - _mean;
  // Samples 0 and 2 (mean 1, squares 2) merged with 4 and 6 (mean 5, squares 2): delta is 4, the
  // mean becomes 1 + 4 * 2/4 = 3 and the squares 2 + 2 + 16 * (2 * 2/4) = 20.
  _mean += delta * (batch / total);
  _squaredDeviations += batchSquares + delta.array().square().matrix() * (_count * batch / total);
  _count = total;
}

void RunningNormaliser::Freeze(Eigen::VectorXf& mean, Eigen::VectorXf& std) const {
  if (_count == 0.0) {
    mean = Eigen::VectorXf::Zero(_mean.size());
    std = Eigen::VectorXf::Ones(_mean.size());
    return;
  }
  mean = _mean.cast<float>();
  std = ((_squaredDeviations / _count).array() + VarianceFloor).sqrt().matrix().cast<float>();
}

void RunningNormaliser::Restore(double count, Eigen::VectorXd mean, Eigen::VectorXd squaredDeviations) {
  RAGDUEL_ASSERT(mean.size() == _mean.size() && squaredDeviations.size() == _mean.size(), "normaliser width");
  _count = count;
  _mean = std::move(mean);
  _squaredDeviations = std::move(squaredDeviations);
}

}  // namespace ragduel::engine::agents
