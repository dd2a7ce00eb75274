#pragma once
// The animated pose a puppet follows, written by whoever animates it (the animator, a test, a
// scripted pose) through IPoseSource once per physics step.
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine::puppet {

struct PuppetPose {
  Vec3 rootPosition{0.0f};  // world placement of the animated character's root
  Quat rootRotation = IdentityQuat();
  // One per bone, in bone order: the bone's rotation relative to its parent bone (the root bone:
  // relative to the root), identity being the bind pose.
  std::vector<Quat> localRotations;
};

class IPoseSource {
 public:
  virtual ~IPoseSource() = default;
  // `pose` arrives holding the puppet's own root placement and the bind pose; change what moves.
  virtual void WritePose(PuppetPose& pose) = 0;
};

}  // namespace ragduel::engine::puppet
