/*
 * Keeps the thread's list of live cameras, which holds plain pointers and owns nothing: enabling
 * appends a camera under a new stamp, disabling or destroying takes it out.
 */
#include "engine/rig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ragduel::engine::rig {

namespace {
thread_local std::vector<VirtualCamera*> liveCameras;  // per thread, like the application
thread_local std::uint64_t liveCounter = 0;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return liveCameras; }

void VirtualCamera::SetFieldOfView(float degrees) {
  // A clamp would let NaN through, so non-finite input keeps the old value.
  if (std::isfinite(degrees)) _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

CameraPose VirtualCamera::Pose() const {
  const Transform& transform = GetTransform();
  return {transform.Position(), transform.Rotation(), _fieldOfView};
}

void VirtualCamera::UpdateState(float, bool) {}

void VirtualCamera::OnEnable() {
  _liveStamp = ++liveCounter;
  liveCameras.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(liveCameras, this); }

// Erasing a camera that OnDisable already removed does nothing.
void VirtualCamera::OnDestroy() { std::erase(liveCameras, this); }

}  // namespace ragduel::engine::rig
