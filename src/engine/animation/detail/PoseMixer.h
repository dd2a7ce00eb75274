#pragma once
// Weighted mixing of poses. Add() keeps a running blend, so after adding poses with weights
// w1..wn every value is their weighted mean (rotations by successive slerps, which equals the
// weighted mean for two poses and is close to it for more). A bone or property only some poses
// carry is mixed among those that carry it.
#include <map>
#include <string>

#include "engine/animation/AnimationPose.h"

namespace ragduel::engine::animation::detail {

class PoseMixer {
 public:
  void Add(const AnimationPose& pose, float weight);
  const AnimationPose& Result() const { return _pose; }
  AnimationPose TakeResult() { return std::move(_pose); }

 private:
  AnimationPose _pose;
  std::map<std::string, float> _boneWeights;
  std::map<std::string, float> _floatWeights;
  float _rootWeight = 0.0f;
};

// Moves `base` toward `layer` by `weight` for what `layer` animates; the rest of `base` stays.
void OverridePose(AnimationPose& base, const AnimationPose& layer, float weight);

}  // namespace ragduel::engine::animation::detail
