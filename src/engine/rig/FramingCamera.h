#pragma once
// FramingCamera: a virtual camera that keeps a group of targets in view. It looks along a fixed
// direction at the middle of the targets' bounds (plus a height offset) and stands back far
// enough that every target, grown by its radius, sits inside the view with `padding` to spare on
// each side. The middle and the distance follow with `damping` seconds of exponential smoothing;
// the distance grows at once when a target would otherwise leave the unpadded view, so no target
// ever leaves the picture while the camera catches up.
//
// A target is a point on a transform: its position, or a place `offset` metres away in its own
// axes (a blade's tip on the hand's grip). Targets are held weakly: a destroyed target is skipped;
// with no target left the camera stays.
#include <vector>

#include "engine/core/Object.h"
#include "engine/rig/VirtualCamera.h"

namespace ragduel::engine {
class Transform;
}

namespace ragduel::engine::rig {

struct FramingDef {
  Vec3 direction{0.0f, -0.12f, 1.0f};  // where the camera looks (normalised on use)
  Vec3 offset{0.0f};                   // added to the targets' middle, metres
  float targetRadius = 0.35f;          // metres around each target point
  float padding = 0.12f;               // share of the half view kept free on each side, 0..0.45
  float minDistance = 2.5f;            // metres from the middle
  float maxDistance = 20.0f;
  float damping = 0.35f;  // seconds; 0 follows at once
};

struct FramingTarget {
  Transform* transform = nullptr;
  Vec3 offset{0.0f};  // metres in the transform's axes (its rotation, not its scale)
};

class FramingCamera final : public VirtualCamera {
 public:
  explicit FramingCamera(FramingDef def = {}) : _def(def) {}

  void SetTargets(const std::vector<Transform*>& targets);
  void SetTargetPoints(const std::vector<FramingTarget>& targets);
  // Where the live targets are now, in the order given (the destroyed left out).
  std::vector<Vec3> TargetPoints() const;
  // The middle of the targets' bounds now (without the offset); false with no target.
  bool TargetsMiddle(Vec3& middle) const;
  const FramingDef& Def() const { return _def; }
  void SetDef(const FramingDef& def) { _def = def; }
  float Distance() const { return _distance; }

  void UpdateState(float seconds, bool snap) override;

 private:
  // Metres from `middle` along the view direction at which every target fits with `padding`.
  float RequiredDistance(Vec3 middle, float padding) const;

  struct Target {
    Ref<Transform> transform;
    Vec3 offset;
  };

  FramingDef _def;
  std::vector<Target> _targets;
  Vec3 _middle{0.0f};
  float _distance = 0.0f;
};

}  // namespace ragduel::engine::rig
