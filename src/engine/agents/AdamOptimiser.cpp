/*
 * Updates the parameters in place from their gradients, keeping two running moments per element
 * between calls.
 */
#include "engine/agents/AdamOptimiser.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

void AdamOptimiser::Step(std::span<const Tensor> tensors, float learningRate) {
  // Moments brought in by Restore are not empty, so a resumed run keeps them instead of starting
  // from zero.
  if (_m.empty()) {
    for (const Tensor& t : tensors) {
      _m.emplace_back(static_cast<std::size_t>(t.count), 0.0f);
      _v.emplace_back(static_cast<std::size_t>(t.count), 0.0f);
    }
  }
  RAGDUEL_ASSERT(_m.size() == tensors.size(), "the optimiser's tensors changed");
  // Counted before the corrections: with 0 steps both would be 0 and the step size a division by
  // zero.
  ++_steps;
  const double correction1 = 1.0 - std::pow(static_cast<double>(_settings.beta1), static_cast<double>(_steps));
  const double correction2 = 1.0 - std::pow(static_cast<double>(_settings.beta2), static_cast<double>(_steps));
  // The bias corrections folded into the step size, as in Kingma and Ba's efficient form.
  const float stepSize = static_cast<float>(learningRate * std::sqrt(correction2) / correction1);
  // Scaled like the step size, so the result equals the form with corrected moments. At step 1
  // with the default betas the corrections are 0.1 and 0.001, and the update comes to learningRate
  // * g / (|g| + epsilon).
  const float epsilon = static_cast<float>(_settings.epsilon * std::sqrt(correction2));
  const float b1 = _settings.beta1;
  const float b2 = _settings.beta2;
  for (std::size_t t = 0; t < tensors.size(); ++t) {
    const Tensor& tensor = tensors[t];
    RAGDUEL_ASSERT(static_cast<std::int64_t>(_m[t].size()) == tensor.count, "the optimiser's tensors changed");
    float* m = _m[t].data();
    float* v = _v[t].data();
    for (std::int64_t i = 0; i < tensor.count; ++i) {
      const float g = tensor.gradient[i];
      m[i] = b1 * m[i] + (1.0f - b1) * g;
      v[i] = b2 * v[i] + (1.0f - b2) * g * g;
      tensor.parameters[i] -= stepSize * m[i] / (std::sqrt(v[i]) + epsilon);
    }
  }
}

}  // namespace ragduel::engine::agents
