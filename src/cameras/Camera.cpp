/*
 * Switches a camera position on or off; the flag changes first, so a listener calling the same
 * method again finds nothing to do.
 */
#include "cameras/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/rig/VirtualCamera.h"

namespace ragduel::cameras {

void Camera::Activate() {
  if (_isActive) return;
  _isActive = true;
  if (!IsDestroyed()) GetGameObject().SetActive(true);
  OnActivated.Invoke(*this);
}

void Camera::Deactivate() {
  if (!_isActive) return;
  _isActive = false;
  if (!IsDestroyed()) GetGameObject().SetActive(false);
  OnDeactivated.Invoke(*this);
}

}  // namespace ragduel::cameras
