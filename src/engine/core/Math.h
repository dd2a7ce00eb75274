#pragma once
// Units: metres, seconds, kilograms. Axes: Y up, +Z forward, +X right.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace ragduel::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Axis {
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace Axis

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as editors show them.
inline Quat EulerDegrees(float x, float y, float z) {
  return glm::angleAxis(glm::radians(y), Axis::Up) * glm::angleAxis(glm::radians(x), Axis::Right) *
         glm::angleAxis(glm::radians(z), Axis::Forward);
}

}  // namespace ragduel::engine
