#pragma once
// CustomJoystick: the fight's stick. A dynamic stick of the joystick kit, fed by the game's own
// touch routing through an Interactable on the same object (added at Awake when missing), with
// tap and double-tap detection and change events; a direction provider for the motion handlers.
//
// Presses, timed in real time (Time::Now(), so they work while the game is paused):
//   - double tap: presses pair up; the second of two presses less than doubleClickThresholdTime
//     apart raises OnDoubleTap (on the press) and the next press starts a new pair;
//   - tap: a press released within clickThresholdTime raises OnTap (on the release).
// Devices (a gamepad's stick, the keys) move it through the same kit path as a finger, without the
// Interactable: DriveByDevice lowers a virtual finger at the stick's resting centre (so a dynamic
// base does not jump), holds it at the deflection, and lifts it at (0, 0). Such presses never
// count toward taps (two quick flicks do not step); a device's step button raises the double tap
// directly. A real finger takes precedence: while one holds the stick, devices are ignored.
// Change events, every physics step, against the last announced values: Horizontal first, then
// Vertical, each followed by OnDirectionChanged. While the last drag went beyond the move
// threshold (the base following the finger) nothing is announced, also after the finger lifts:
// the announced direction stays until a drag within the threshold (the next press starts with
// one) clears the silence.
#include <string>

#include "combat/IDirectionProvider.h"
#include "engine/di/Injectable.h"
#include "engine/joystick/DynamicJoystick.h"
#include "persistence/DataManager.h"

namespace ragduel::input {

class Interactable;

struct CustomJoystickSettings {
  float clickThresholdTime = 0.5f;        // longest press that is a tap, real seconds
  float doubleClickThresholdTime = 0.3f;  // largest gap between two presses of a double tap, real seconds
  std::string cameraId = "MainCamera";    // registry identifier of the camera handed to the kit
};

class CustomJoystick : public engine::joystick::DynamicJoystick,
                       public combat::DirectionProviderEvents,
                       public engine::di::Injectable<CustomJoystick> {
 public:
  explicit CustomJoystick(engine::joystick::JoystickDef stick = {}, float moveThreshold = 1.0f,
                          CustomJoystickSettings settings = {});

  void Construct(persistence::DataManager& dataManager);

  float Horizontal() const override { return DynamicJoystick::Horizontal(); }
  float Vertical() const override { return DynamicJoystick::Vertical(); }
  engine::Vec2 Direction() const override { return DynamicJoystick::Direction(); }
  engine::Event<>& OnTap() { return _onTap; }
  engine::Event<>& OnDoubleTap() { return _onDoubleTap; }

  // `deflection`: x right, y up, in base radii; longer than the move threshold is shortened to
  // just within it (a device has no beyond: the base stays where it came down).
  void DriveByDevice(engine::Vec2 deflection);
  void DoubleTapByDevice();
  bool IsDrivenByDevice() const { return _isDeviceHeld; }

  const CustomJoystickSettings& Settings() const { return _settings; }
  // The Interactable that feeds this stick (set from Awake).
  Interactable* GetInteractable() const;
  bool IsMove() const { return _isMove; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                   engine::render::Camera* camera) override;

 private:
  void OnPointerDownHandler();
  void OnPointerDragHandler();
  void OnPointerUpHandler();
  engine::Vec2 PointerPosition() const;
  // Screen pixels of the stick's resting centre: its own rect's centre (the touch zone), else the base's.
  engine::Vec2 RestingCentre() const;
  void LiftDevice();

  CustomJoystickSettings _settings;
  engine::Ref<Interactable> _interactable;
  engine::SubscriptionId _downSubscription = 0;
  engine::SubscriptionId _dragSubscription = 0;
  engine::SubscriptionId _upSubscription = 0;
  persistence::DataSubscription _cameraSubscription;
  bool _isMove = false;  // the last drag went beyond the move threshold
  bool _isPressed = false;     // a finger holds the stick
  bool _isDeviceHeld = false;  // a device's virtual finger holds it
  float _cashedHorizontalValue = 0.0f;  // last announced
  float _cashedVerticalValue = 0.0f;    // last announced
  double _pointerDownTime = 0.0;        // Time::Now() of the last press
  int _pointerDownCount = 0;            // presses counted toward a double tap
  engine::Event<> _onTap;
  engine::Event<> _onDoubleTap;
};

}  // namespace ragduel::input
