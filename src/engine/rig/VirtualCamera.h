#pragma once
// VirtualCamera: a place the real camera can take: its object's world placement and a field of
// view. It is live while enabled and active in the hierarchy; the CameraBrain follows the live one
// with the highest priority, the latest made live among equals.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ragduel::engine::rig {

struct CameraPose {
  Vec3 position{0.0f};
  Quat rotation = IdentityQuat();
  float fieldOfView = 60.0f;  // degrees, vertical
};

class VirtualCamera : public Component {
 public:
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  // Where the real camera would be now.
  CameraPose Pose() const;
  // Order in which cameras became live (larger: later).
  std::uint64_t LiveStamp() const { return _liveStamp; }
  // Called by the brain every frame while live, before Pose() is read; `snap`: the first update
  // since the camera became live (nothing to smooth from). Seconds are unscaled.
  virtual void UpdateState(float seconds, bool snap);

  // The live virtual cameras of this thread's application, in no set order.
  static const std::vector<VirtualCamera*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float _fieldOfView = 60.0f;
  int _priority = 0;
  std::uint64_t _liveStamp = 0;
};

}  // namespace ragduel::engine::rig
