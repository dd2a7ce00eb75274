/*
 * Tracks which camera position is current by listening to the positions' own activation events.
 * Activate only finds a position and activates it; the event this raises then runs
 * OnCameraActivated, which switches off the previous position and records the new one. While the
 * controller is disabled, activations go unrecorded.
 */
#include "cameras/CamerasController.h"

#include "cameras/Camera.h"
#include "engine/core/Log.h"

namespace ragduel::cameras {

void CamerasController::SetCameras(std::vector<std::pair<std::string, Camera*>> cameras) {
  const bool listening = _listening;
  // Unsubscribes before the list is replaced, since Listen only reaches positions still in
  // _cameras; dropped ones would otherwise keep calling this controller.
  if (listening) Listen(false);
  _cameras.clear();
  for (auto& [id, camera] : cameras)
    _cameras.emplace_back(std::move(id), camera ? engine::Ref<Camera>(*camera) : engine::Ref<Camera>());
  if (listening) Listen(true);
}

Camera* CamerasController::CurrentCamera() const { return _currentCamera.Get(); }

Camera* CamerasController::Find(const std::string& cameraId) const {
  for (const auto& [id, camera] : _cameras)
    if (id == cameraId) return camera.Get();
  return nullptr;
}

std::string CamerasController::CurrentCameraId() const {
  if (Camera* current = _currentCamera.Get())
    for (const auto& [id, camera] : _cameras)
      if (camera.Get() == current) return id;
  return {};
}

void CamerasController::Activate(const std::string& cameraId) {
  if (_cameras.empty()) {
    engine::Log::Error("cameras", "there are no cameras to activate \"" + cameraId + "\"");
    return;
  }
  for (const auto& [id, camera] : _cameras)
    if (id == cameraId) {
      // A known identifier whose position is gone does nothing; the fallback to the first entry is
      // only for unknown identifiers.
      if (Camera* found = camera.Get()) found->Activate();
      return;
    }
  if (Camera* first = _cameras.front().second.Get()) first->Activate();
}

void CamerasController::OnEnable() { Listen(true); }

void CamerasController::OnDisable() { Listen(false); }

void CamerasController::Listen(bool on) {
  _listening = on;
  for (const auto& [id, camera] : _cameras)
    if (Camera* position = camera.Get()) {
      if (on)
        position->OnActivated.Subscribe(this, &CamerasController::OnCameraActivated);
      else
        position->OnActivated.Unsubscribe(this, &CamerasController::OnCameraActivated);
    }
}

void CamerasController::OnCameraActivated(Camera& camera) {
  if (Camera* current = _currentCamera.Get(); current && current != &camera) current->Deactivate();
  _currentCamera = engine::Ref<Camera>(camera);
}

}  // namespace ragduel::cameras
