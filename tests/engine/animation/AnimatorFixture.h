#pragma once
// Small clips and controllers for animator tests. Clips turn one bone about Z, so the pose tells
// which clip played and when: ZDegrees(pose, "Arm") reads the angle back.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "support/Fixtures.h"

namespace ragduel::engine::animation::testing {

inline Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Axis::Forward); }

inline float ZDegrees(const AnimationPose& pose, const std::string& bone) {
  const Quat q = pose.boneRotations.at(bone);
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// Bone "Arm" (or `bone`) turns from `fromDegrees` at 0 to `toDegrees` at `length`.
inline std::shared_ptr<AnimationClip> RampClip(std::string name, float length, bool loop, float fromDegrees,
                                               float toDegrees, std::vector<AnimationEvent> events = {},
                                               std::string bone = "Arm") {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->bones.push_back({std::move(bone), {{0.0f, AboutZ(fromDegrees)}, {length, AboutZ(toDegrees)}}});
  clip->events = std::move(events);
  return clip;
}

inline std::shared_ptr<AnimationClip> PoseClip(std::string name, float degrees, float length = 1.0f, bool loop = true) {
  return RampClip(std::move(name), length, loop, degrees, degrees);
}

inline AnimatorState State(std::string name, std::string clip) { return {std::move(name), std::move(clip)}; }

inline AnimatorParameterDef Param(std::string name, AnimatorParameterType type) { return {std::move(name), type}; }

inline AnimatorCondition When(std::string parameter, ConditionMode mode, float threshold = 0.0f) {
  return {std::move(parameter), mode, threshold};
}

// An animator on a scene object of the app fixture.
class AnimatorFixture : public ragduel::testing::AppFixture {
 protected:
  Animator& animator = Create("Fighter").AddComponent<Animator>();

  void Use(AnimatorController controller) {
    auto status = animator.SetController(std::make_shared<const AnimatorController>(std::move(controller)));
    ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
  }
  void Steps(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) animator.Step(deltaTime);
  }
  float ArmDegrees() const { return ZDegrees(animator.CurrentPose(), "Arm"); }
};

}  // namespace ragduel::engine::animation::testing
