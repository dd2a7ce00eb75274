#pragma once
// CamerasController: keeps exactly one camera position of a scene active. Activating a position
// (through Activate(id) or on its own) deactivates the one before, whose OnDeactivated comes
// before the new one becomes current. It listens to its positions while enabled.
//   Activate(id)   the position of that identifier; an identifier the dictionary lacks (the lobby
//                  passes "" for its general view) activates the first authored position
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::cameras {

class Camera;

class CamerasController final : public engine::Component {
 public:
  // Authored: identifier -> position, in their stored order.
  void SetCameras(std::vector<std::pair<std::string, Camera*>> cameras);
  Camera* CurrentCamera() const;
  Camera* Find(const std::string& cameraId) const;
  // The identifier of the current position; "" when none is current.
  std::string CurrentCameraId() const;

  void Activate(const std::string& cameraId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCameraActivated(Camera& camera);
  void Listen(bool on);

  std::vector<std::pair<std::string, engine::Ref<Camera>>> _cameras;
  engine::Ref<Camera> _currentCamera;
  bool _listening = false;
};

}  // namespace ragduel::cameras
