#pragma once
// AdamOptimiser: Adam over a fixed list of float tensors, with bias-corrected moments. Tensors are
// identified by their position in the list given at every step; the list's order and sizes must
// not change over a training run (the checkpoint stores the moments in that order).
#include <cstdint>
#include <span>
#include <vector>

namespace ragduel::engine::agents {

struct AdamSettings {
  float beta1 = 0.9f;
  float beta2 = 0.999f;
  float epsilon = 1e-5f;
};

class AdamOptimiser {
 public:
  struct Tensor {
    float* parameters;
    const float* gradient;
    std::int64_t count;
  };

  explicit AdamOptimiser(AdamSettings settings = {}) : _settings(settings) {}

  // parameters -= learningRate * m_hat / (sqrt(v_hat) + epsilon), per tensor.
  void Step(std::span<const Tensor> tensors, float learningRate);

  std::int64_t StepCount() const { return _steps; }
  const std::vector<std::vector<float>>& FirstMoments() const { return _m; }
  const std::vector<std::vector<float>>& SecondMoments() const { return _v; }
  // For checkpoints: the state read back from StepCount and the moments.
  void Restore(std::int64_t steps, std::vector<std::vector<float>> m, std::vector<std::vector<float>> v) {
    _steps = steps;
    _m = std::move(m);
    _v = std::move(v);
  }

 private:
  AdamSettings _settings;
  std::int64_t _steps = 0;
  std::vector<std::vector<float>> _m;  // per tensor; created at the first step
  std::vector<std::vector<float>> _v;
};

}  // namespace ragduel::engine::agents
