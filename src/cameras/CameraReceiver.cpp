/*
 * Keeps a canvas's world camera in step with a registry entry, passing both the first lookup
 * result and later announcements through one handler.
 */
#include "cameras/CameraReceiver.h"

#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"

namespace ragduel::cameras {

CameraReceiver::CameraReceiver(engine::uikit::Canvas& canvas, std::string cameraId)
    : _canvas(canvas), _cameraId(std::move(cameraId)) {}

void CameraReceiver::Construct(persistence::DataManager& dataManager) {
  OnCameraChanged(dataManager.GetData<engine::render::Camera>(
      _cameraId, _subscription, [this](engine::Object* value) { OnCameraChanged(value); }));
}

void CameraReceiver::OnCameraChanged(engine::Object* value) {
  // A null value, or an object of another class, casts to null, so the canvas is handed no camera.
  if (engine::uikit::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(dynamic_cast<engine::render::Camera*>(value));
}

}  // namespace ragduel::cameras
