/*
 * Drives a camera from the live virtual cameras. Each step picks the winner, updates them all,
 * starts or advances a blend, then writes the pose plus a fading shake to the Transform. The pose
 * is stored without the shake, so the offset never builds up and a new blend does not start from a
 * shaken position.
 */
#include "engine/rig/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ragduel::engine::rig {

namespace {

float EaseInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Smoothstep, level at both ends: 0.25 gives 0.0625 × 2.5, about 0.156.
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
  return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
}

float CameraBrain::BlendProgress() const {
  if (!_blending || _def.blendSeconds <= 0.0f) return 1.0f;
  return std::clamp(_blendTime / _def.blendSeconds, 0.0f, 1.0f);
}

void CameraBrain::Shake(float amplitude, float seconds) {
  // Written as negations so that NaN is turned away too.
  if (!(amplitude > 0.0f) || !(seconds > 0.0f)) return;
  // Shakes add up: the stronger fade of the two carries the sum to nothing by the later end.
  const float remaining = _shakeFade > 0.0f ? _shakeAmplitude / _shakeFade : 0.0f;
  _shakeAmplitude += amplitude;
  // With 1.0 fading at 2 per second, 0.5 s remain; adding 1.0 for 0.25 s gives 2.0 / 0.5, a fade
  // of 4 per second.
  _shakeFade = _shakeAmplitude / std::max(seconds, remaining);
}

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Live()) {
    if (!best || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->LiveStamp() > best->LiveStamp()))
      best = camera;
  }
  return best;
}

CameraPose CameraBrain::CurrentPose() const {
  if (_hasPlaced) return _placed;
  const Transform& transform = GetTransform();
  const render::Camera* camera = GetGameObject().GetComponent<render::Camera>();
  return {transform.Position(), transform.Rotation(), camera ? camera->FieldOfView() : 60.0f};
}

void CameraBrain::Place(const CameraPose& pose) {
  _placed = pose;
  _hasPlaced = true;
  GetTransform().SetPositionAndRotation(pose.position + _shakeOffset, pose.rotation);
  if (render::Camera* camera = GetGameObject().GetComponent<render::Camera>()) camera->SetFieldOfView(pose.fieldOfView);
}

void CameraBrain::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

void CameraBrain::Step(float seconds) {
  seconds = std::max(seconds, 0.0f);
  VirtualCamera* live = ChooseLive();
  VirtualCamera* previous = _active.Get();
  // Runs before _active changes, so the flag is true only in the step where a camera takes over.
  for (VirtualCamera* camera : VirtualCamera::Live())
    camera->UpdateState(seconds, camera != previous && camera == live);
  if (live != previous) {
    // After a spell with no live camera _hasPlaced is still set, so the next one is blended to
    // from the held pose unless a cut was requested.
    if (live && ((previous == nullptr && !_hasPlaced) || _cutNext)) {
      _blending = false;  // the first view is cut to
      _cutNext = false;
    } else if (live) {
      _blendFrom = CurrentPose();  // mid-blend too: from where the camera is now
      _blendTime = 0.0f;
      _blending = _def.blendSeconds > 0.0f;
    }
    _active = live ? Ref<VirtualCamera>(*live) : Ref<VirtualCamera>();
  } else if (_blending) {
    _blendTime += seconds;
    // A whole blend of frames ends on its last one, whatever the rounding of their sum.
    if (_blendTime >= _def.blendSeconds - 1e-4f) _blending = false;
  }
  // The shake for this frame.
  if (_shakeAmplitude > 0.0f) {
    // Xorshift scaled to -1..1; the state must not be zero, because zero would stay zero.
    auto next = [this] {
      _shakeState ^= _shakeState << 13;
      _shakeState ^= _shakeState >> 17;
      _shakeState ^= _shakeState << 5;
      return static_cast<float>(_shakeState) / 4294967295.0f * 2.0f - 1.0f;
    };
    _shakeOffset = Vec3(next(), next(), next() * 0.3f) * _shakeAmplitude;
    // Faded after use, so the first step after Shake() has the full amplitude.
    _shakeAmplitude = std::max(0.0f, _shakeAmplitude - _shakeFade * seconds);
  } else {
    _shakeOffset = Vec3(0.0f);
  }
  if (!live) {
    // Placed again although the pose is unchanged, so a shake still shows and its offset is
    // removed when it ends.
    if (_hasPlaced) Place(_placed);
    return;
  }
  Place(_blending ? BlendPoses(_blendFrom, live->Pose(), EaseInOut(BlendProgress())) : live->Pose());
}

}  // namespace ragduel::engine::rig
