#pragma once
// CameraReceiver: gives a canvas the scene's real camera, found in the shared data registry under
// its identifier: the one announced when it is injected (none yet: none), then each later one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "persistence/DataManager.h"

namespace ragduel::engine::uikit {
class Canvas;
}

namespace ragduel::cameras {

class CameraReceiver final : public engine::Component, public engine::di::Injectable<CameraReceiver> {
 public:
  CameraReceiver(engine::uikit::Canvas& canvas, std::string cameraId);

  void Construct(persistence::DataManager& dataManager);

 private:
  void OnCameraChanged(engine::Object* value);

  engine::Ref<engine::uikit::Canvas> _canvas;  // authored
  std::string _cameraId;                       // authored: the registry identifier
  persistence::DataSubscription _subscription;
};

}  // namespace ragduel::cameras
