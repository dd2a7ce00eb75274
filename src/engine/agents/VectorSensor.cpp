/*
 * Appends a vector as x, y, z and a span in its own order, after the values already held.
 */
#include "engine/agents/VectorSensor.h"

namespace ragduel::engine::agents {

void VectorSensor::AddObservation(const Vec3& value) { _values.insert(_values.end(), {value.x, value.y, value.z}); }

void VectorSensor::AddObservation(std::span<const float> values) {
  _values.insert(_values.end(), values.begin(), values.end());
}

}  // namespace ragduel::engine::agents
