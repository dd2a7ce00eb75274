#pragma once
// VectorSensor: the observation vector an agent fills at each decision, in a fixed order.
// Booleans are stored as 1/0. Its size is the behaviour's observation size: the agent pads a
// short vector with zeros and cuts a long one (logging a warning once), so the policy always
// sees the width it was trained on.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine::agents {

class VectorSensor {
 public:
  VectorSensor() = default;
  explicit VectorSensor(int observationSize) { _values.reserve(observationSize); }

  void AddObservation(float value) { _values.push_back(value); }
  void AddObservation(int value) { _values.push_back(static_cast<float>(value)); }
  void AddObservation(bool value) { _values.push_back(value ? 1.0f : 0.0f); }
  void AddObservation(const Vec3& value);
  void AddObservation(std::span<const float> values);

  std::span<const float> Observations() const { return _values; }
  int Size() const { return static_cast<int>(_values.size()); }
  void Reset() { _values.clear(); }
  // Pads with zeros or cuts to `size`.
  void Resize(int size) { _values.resize(static_cast<std::size_t>(size), 0.0f); }

 private:
  std::vector<float> _values;
};

}  // namespace ragduel::engine::agents
