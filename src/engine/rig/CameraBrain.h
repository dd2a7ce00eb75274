#pragma once
// CameraBrain: on the real camera's object. Every LateUpdate it updates the live virtual cameras,
// picks the one to follow (highest priority, then the latest made live) and places its object
// and its render::Camera's field of view:
//   no live camera            stays where it is
//   first live camera         cut to it (and the next one after CutToNext())
//   the live camera changes   blend from the real camera's pose to the new one over BlendSeconds,
//                             eased in and out; the target's pose is read every frame
//   changes during a blend    the next blend starts from the blended pose (no jump)
//   blend ends                follows the camera exactly
// Then the shake offset (metres) is added to the position.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/rig/VirtualCamera.h"

namespace ragduel::engine::render {
class Camera;
}

namespace ragduel::engine::rig {

struct CameraBrainDef {
  float blendSeconds = 0.8f;  // unscaled; 0 cuts
};

class CameraBrain final : public Component {
 public:
  explicit CameraBrain(CameraBrainDef def = {}) : _def(def) {}

  VirtualCamera* ActiveCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blending; }
  // 0..1 through the current blend; 1 when not blending.
  float BlendProgress() const;
  float BlendSeconds() const { return _def.blendSeconds; }
  void SetBlendSeconds(float seconds) { _def.blendSeconds = seconds > 0.0f ? seconds : 0.0f; }
  // The next change of live camera cuts, as the first one does: a new set of views (another
  // fight under the same camera) starts on its own, not from where the last one ended.
  void CutToNext() { _cutNext = true; }

  // A shake of `amplitude` metres fading linearly to nothing over `seconds` (unscaled); shakes add
  // up. The offset changes every frame.
  void Shake(float amplitude, float seconds);
  Vec3 ShakeOffset() const { return _shakeOffset; }
  float ShakeAmplitude() const { return _shakeAmplitude; }  // metres, now

  // Runs the brain's frame now (tests, and a caller that moved the targets after LateUpdate).
  void Step(float seconds);

 protected:
  void LateUpdate() override;

 private:
  VirtualCamera* ChooseLive() const;
  CameraPose CurrentPose() const;
  void Place(const CameraPose& pose);

  CameraBrainDef _def;
  Ref<VirtualCamera> _active;
  bool _blending = false;
  float _blendTime = 0.0f;  // seconds into the blend
  CameraPose _blendFrom;
  // The pose given to the camera, before the shake.
  CameraPose _placed;
  bool _hasPlaced = false;
  bool _cutNext = false;
  float _shakeAmplitude = 0.0f;  // metres now
  float _shakeFade = 0.0f;       // metres per second
  Vec3 _shakeOffset{0.0f};
  std::uint32_t _shakeState = 0x9E3779B9u;
};

// Blends two poses: positions and fields of view linearly, rotations by slerp; t in 0..1.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t);

}  // namespace ragduel::engine::rig
