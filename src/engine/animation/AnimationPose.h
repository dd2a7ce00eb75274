#pragma once
// AnimationPose: what an animator produced at its last evaluation, as plain values the active
// ragdoll and other readers consume without knowing clips or states.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace ragduel::engine::animation {

struct AnimationPose {
  std::map<std::string, Quat> boneRotations;  // bone name -> local rotation; only animated bones
  std::optional<Vec3> rootPosition;           // metres, local; none when no clip moves the root
  std::map<std::string, float> floats;        // property name -> animated value

  void Clear() {
    boneRotations.clear();
    rootPosition.reset();
    floats.clear();
  }
};

// Anything that offers an animated pose each step (the Animator; a test double in puppet tests).
class IAnimationPoseSource {
 public:
  virtual ~IAnimationPoseSource() = default;
  // Valid until the source's next evaluation; bones no clip animates are absent.
  virtual const AnimationPose& CurrentPose() const = 0;
};

}  // namespace ragduel::engine::animation
