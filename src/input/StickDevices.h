#pragma once
// StickDevices: the desktop's device sticks on the fight's two on-screen sticks, every frame in
// the input step (after the fingers): the left device stick (a gamepad's left stick, or W/A/S/D)
// drives the back stick, the right one (the gamepad's right stick) the front stick, and each
// side's step buttons raise that stick's double tap (back steps back, front steps in). Both
// sticks then raise the same events as under fingers; the stick bot and the touch screen never
// need this.
//
// Lifetime: the source belongs to the desktop host, which may go before the scene; it is held
// weakly, and a source that is gone drives nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/IStickSource.h"
#include "input/CustomJoystick.h"

namespace ragduel::input {

class StickDevices : public engine::Component {
 public:
  StickDevices(std::weak_ptr<engine::platform::IStickSource> source, CustomJoystick& back, CustomJoystick& front);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSticksHandler();

  std::weak_ptr<engine::platform::IStickSource> _source;
  engine::Ref<CustomJoystick> _back;
  engine::Ref<CustomJoystick> _front;
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::input
