#include "engine/animation/detail/PoseMixer.h"

namespace ragduel::engine::animation::detail {

void PoseMixer::Add(const AnimationPose& pose, float weight) {
  if (!(weight > 0.0f)) return;
  for (const auto& [bone, rotation] : pose.boneRotations) {
    float& total = _boneWeights[bone];
    total += weight;
    auto [slot, inserted] = _pose.boneRotations.try_emplace(bone, rotation);
    if (!inserted) slot->second = glm::slerp(slot->second, rotation, weight / total);
  }
  for (const auto& [property, value] : pose.floats) {
    float& total = _floatWeights[property];
    total += weight;
    auto [slot, inserted] = _pose.floats.try_emplace(property, value);
    if (!inserted) slot->second += (value - slot->second) * (weight / total);
  }
  if (pose.rootPosition) {
    _rootWeight += weight;
    if (!_pose.rootPosition)
      _pose.rootPosition = pose.rootPosition;
    else
      _pose.rootPosition = glm::mix(*_pose.rootPosition, *pose.rootPosition, weight / _rootWeight);
  }
}

void OverridePose(AnimationPose& base, const AnimationPose& layer, float weight) {
  if (!(weight > 0.0f)) return;
  if (weight > 1.0f) weight = 1.0f;
  for (const auto& [bone, rotation] : layer.boneRotations) {
    auto [slot, inserted] = base.boneRotations.try_emplace(bone, rotation);
    if (!inserted) slot->second = glm::slerp(slot->second, rotation, weight);
  }
  for (const auto& [property, value] : layer.floats) {
    auto [slot, inserted] = base.floats.try_emplace(property, value);
    if (!inserted) slot->second += (value - slot->second) * weight;
  }
  if (layer.rootPosition) {
    if (!base.rootPosition)
      base.rootPosition = layer.rootPosition;
    else
      base.rootPosition = glm::mix(*base.rootPosition, *layer.rootPosition, weight);
  }
}

}  // namespace ragduel::engine::animation::detail
