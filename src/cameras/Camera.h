#pragma once
// Camera: one named camera position of a scene. Its object carries the rig's virtual camera, so
// activating the position (its object) is what makes the real camera blend to it.
//   Activate()    inactive -> active: the object is activated, OnActivated(this)
//   Deactivate()  active -> inactive: the object is deactivated, OnDeactivated(this)
// Either call in the state it leads to does nothing and raises nothing. A position authored
// active starts inactive here: it is not a controller's current one until activated through it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/rig/VirtualCamera.h"

namespace ragduel::cameras {

class Camera final : public engine::Component {
 public:
  Camera() = default;
  explicit Camera(engine::rig::VirtualCamera& virtualCamera) : _virtualCamera(virtualCamera) {}

  bool IsActive() const { return _isActive; }
  engine::rig::VirtualCamera* VirtualCamera() const { return _virtualCamera.Get(); }
  void Activate();
  void Deactivate();

  engine::Event<Camera&> OnActivated;
  engine::Event<Camera&> OnDeactivated;

 private:
  engine::Ref<engine::rig::VirtualCamera> _virtualCamera;  // authored: the rig's camera on this object
  bool _isActive = false;
};

}  // namespace ragduel::cameras
