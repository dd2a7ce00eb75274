/*
 * While enabled, follows a device stick source and passes each side's deflection and steps to the
 * matching on-screen stick. The source is locked anew at each use, so it may disappear between
 * calls.
 */
#include "input/StickDevices.h"

namespace ragduel::input {

StickDevices::StickDevices(std::weak_ptr<engine::platform::IStickSource> source, CustomJoystick& back,
                           CustomJoystick& front)
    : _source(std::move(source)), _back(back), _front(front) {}

void StickDevices::OnEnable() {
  if (auto source = _source.lock()) _subscription = source->OnSticks.Subscribe([this] { OnSticksHandler(); });
}

void StickDevices::OnDisable() {
  if (auto source = _source.lock()) source->OnSticks.Unsubscribe(_subscription);
  _subscription = 0;
  // Centres both sticks even when the source is gone, so neither keeps its last device deflection.
  for (const engine::Ref<CustomJoystick>& stick : {_back, _front})
    if (CustomJoystick* joystick = stick.Get()) joystick->DriveByDevice(engine::Vec2(0.0f));
}

void StickDevices::OnSticksHandler() {
  auto source = _source.lock();
  if (!source) return;
  // The order matters: side 0 drives the back stick, side 1 the front.
  const engine::Ref<CustomJoystick>* sticks[] = {&_back, &_front};
  for (int side = 0; side < engine::platform::StickSides; ++side) {
    CustomJoystick* stick = sticks[side]->Get();
    if (!stick || !stick->IsActiveAndEnabled()) continue;
    const engine::platform::DeviceStick& device = source->Stick(side);
    stick->DriveByDevice(device.deflection);
    // Two steps reported at once give two double taps.
    for (int step = 0; step < device.steps; ++step) stick->DoubleTapByDevice();
  }
}

}  // namespace ragduel::input
