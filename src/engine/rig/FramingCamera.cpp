/*
 * Turns the targets' world points into a camera placement. Each update takes the middle of their
 * axis-aligned bounds, finds how far back along the fixed view direction the camera must stand to
 * fit them, and eases the stored middle and distance toward those values; a snap takes them over
 * at once. The transform is then written from the stored pair, so moving it by hand lasts only
 * until the next update that has a target.
 */
#include "engine/rig/FramingCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace ragduel::engine::rig {

namespace {

Quat LookAlong(Vec3 direction) {
  const Vec3 forward = glm::normalize(direction);
  // Left-handed, +Z forward: a quaternion turning +Z onto forward with +Y kept up.
  return glm::quatLookAtLH(forward, Axis::Up);
}

// Share of the remaining gap to close in this step. The exponential makes the result independent
// of the frame rate: with damping 0.35, one step of 0.35 s closes about 63%, and two steps of
// 0.175 s close the same.
float Follow(float seconds, float damping) {
  if (damping <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-seconds / damping);
}

}  // namespace

void FramingCamera::SetTargets(const std::vector<Transform*>& targets) {
  std::vector<FramingTarget> points;
  for (Transform* target : targets) points.push_back({target});
  SetTargetPoints(points);
}

void FramingCamera::SetTargetPoints(const std::vector<FramingTarget>& targets) {
  _targets.clear();
  for (const FramingTarget& target : targets)
    if (target.transform) _targets.push_back({Ref<Transform>(*target.transform), target.offset});
}

std::vector<Vec3> FramingCamera::TargetPoints() const {
  std::vector<Vec3> points;
  for (const Target& target : _targets)
    if (const Transform* transform = target.transform.Get())
      points.push_back(transform->Position() + transform->Rotation() * target.offset);
  return points;
}

bool FramingCamera::TargetsMiddle(Vec3& middle) const {
  bool any = false;
  Vec3 low{0.0f}, high{0.0f};
  for (const Vec3 point : TargetPoints()) {
    // The first point seeds both corners, so the zero start values never widen the bounds.
    low = any ? glm::min(low, point) : point;
    high = any ? glm::max(high, point) : point;
    any = true;
  }
  middle = (low + high) * 0.5f;
  return any;
}

float FramingCamera::RequiredDistance(Vec3 middle, float padding) const {
  const Quat rotation = LookAlong(_def.direction);
  const Vec3 right = rotation * Axis::Right, up = rotation * Axis::Up, forward = rotation * Axis::Forward;
  const float tanVertical = std::tan(glm::radians(FieldOfView()) * 0.5f) * (1.0f - padding);
  const Vec2 size = render::Screen::Size();
  const float aspect = size.y > 0.0f ? size.x / size.y : 16.0f / 9.0f;
  const float tanHorizontal = tanVertical * aspect;
  float distance = _def.minDistance;
  for (const Vec3 point : TargetPoints()) {
    const Vec3 local = point - middle;
    const float x = std::abs(glm::dot(local, right)) + _def.targetRadius;
    const float y = std::abs(glm::dot(local, up)) + _def.targetRadius;
    // The target's nearest depth: it must fit at its own distance from the camera.
    const float z = glm::dot(local, forward) - _def.targetRadius;
    // A point lies at depth distance + z, so it fits when x <= (distance + z) * tangent, solved
    // here for distance. With y 1.35, z -0.35 and a vertical tangent of 0.5 that gives 2.7 + 0.35
    // = 3.05 m.
    distance = std::max({distance, x / tanHorizontal - z, y / tanVertical - z});
  }
  return std::min(distance, _def.maxDistance);
}

void FramingCamera::UpdateState(float seconds, bool snap) {
  Vec3 middle;
  if (!TargetsMiddle(middle)) return;
  middle += _def.offset;
  // The upper limit keeps 1 - padding at 0.55 or more, so padding cannot bring the tangents that
  // RequiredDistance divides by down to zero.
  const float padding = std::clamp(_def.padding, 0.0f, 0.45f);
  const float wanted = RequiredDistance(middle, padding);
  if (snap) {
    _middle = middle;
    _distance = wanted;
  } else {
    const float follow = Follow(seconds, _def.damping);
    _middle += (middle - _middle) * follow;
    _distance += (wanted - _distance) * follow;
    // Never let a target out of the picture while catching up.
    _distance = std::max(_distance, RequiredDistance(_middle, 0.0f));
  }
  const Quat rotation = LookAlong(_def.direction);
  GetTransform().SetPositionAndRotation(_middle - (rotation * Axis::Forward) * _distance, rotation);
}

}  // namespace ragduel::engine::rig
