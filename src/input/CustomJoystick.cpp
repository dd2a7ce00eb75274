/*
 * Turns pointer events from an Interactable, or deflections from a device, into the base stick's
 * PointerDown, Drag and PointerUp calls, and detects taps on the way. The finger path works
 * through _isPressed and the device path through _isDeviceHeld, and a finger press clears the
 * device's flag before it starts its own. HandleInput records whether the stick went past the
 * threshold, and FixedUpdate reads that flag before it announces changed axes.
 */
#include "input/CustomJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/uikit/RectTransform.h"
#include "input/Interactable.h"

namespace ragduel::input {

CustomJoystick::CustomJoystick(engine::joystick::JoystickDef stick, float moveThreshold,
                               CustomJoystickSettings settings)
    : DynamicJoystick(stick, moveThreshold), _settings(std::move(settings)) {}

void CustomJoystick::Construct(persistence::DataManager& dataManager) {
  auto toCamera = [](engine::Object* value) { return dynamic_cast<engine::render::Camera*>(value); };
  // The camera arrives by two ways, as the value GetData returns now and through the callback
  // later. An object of another type becomes null in the cast.
  SetCamera(toCamera(dataManager.GetData<engine::render::Camera>(
      _settings.cameraId, _cameraSubscription,
      [this, toCamera](engine::Object* value) { SetCamera(toCamera(value)); })));
}

Interactable* CustomJoystick::GetInteractable() const { return _interactable.Get(); }

void CustomJoystick::Awake() {
  DynamicJoystick::Awake();
  Interactable* interactable = GetGameObject().GetComponent<Interactable>();
  // The component has to exist before OnEnable, which subscribes to it and gives up when there is
  // none.
  _interactable = interactable ? interactable : &GetGameObject().AddComponent<Interactable>();
}

void CustomJoystick::OnEnable() {
  DynamicJoystick::OnEnable();
  Interactable* interactable = GetInteractable();
  if (!interactable) return;
  _downSubscription = interactable->OnPointerDown().Subscribe([this] { OnPointerDownHandler(); });
  _dragSubscription = interactable->OnPointerDrag().Subscribe([this] { OnPointerDragHandler(); });
  _upSubscription = interactable->OnPointerUp().Subscribe([this] { OnPointerUpHandler(); });
}

void CustomJoystick::OnDisable() {
  if (Interactable* interactable = GetInteractable()) {
    interactable->OnPointerDown().Unsubscribe(_downSubscription);
    interactable->OnPointerDrag().Unsubscribe(_dragSubscription);
    interactable->OnPointerUp().Unsubscribe(_upSubscription);
  }
  // A stick switched off mid-drag lets go, so it is centred when it comes back.
  if (_isPressed) OnPointerUpHandler();
  LiftDevice();
  DynamicJoystick::OnDisable();
}

engine::Vec2 CustomJoystick::PointerPosition() const {
  Interactable* interactable = GetInteractable();
  return interactable ? interactable->GetInputData().GetPointer().position : engine::Vec2(0.0f);
}

void CustomJoystick::OnPointerDownHandler() {
  _isDeviceHeld = false;  // the finger takes over; the kit's press below moves the base to it
  const double now = engine::Time::Now();
  // With a threshold of 0.3 s, presses at 0.0, 0.2 and 0.4 s count 1, then 2 (double tap, back to
  // 0), then 1 again. A press that comes too late leaves the count at 1 and only renews the time,
  // so it becomes the first of a new pair.
  if (_pointerDownCount <= 0)
    _pointerDownCount = 1;
  else if (now - _pointerDownTime < _settings.doubleClickThresholdTime)
    ++_pointerDownCount;
  _pointerDownTime = now;
  _isPressed = true;
  if (_pointerDownCount > 1) {
    _pointerDownCount = 0;
    _onDoubleTap.Invoke();
  }
  PointerDown(PointerPosition());
}

void CustomJoystick::OnPointerDragHandler() {
  if (_isPressed) Drag(PointerPosition());
}

void CustomJoystick::OnPointerUpHandler() {
  if (!_isPressed) return;
  _isPressed = false;
  PointerUp(PointerPosition());
  // The limit is inclusive, so 0.5 s exactly is still a tap at the default. The second press of a
  // double tap also gets here, so a quick pair raises OnTap twice besides OnDoubleTap.
  if (engine::Time::Now() - _pointerDownTime <= _settings.clickThresholdTime) _onTap.Invoke();
}

engine::Vec2 CustomJoystick::RestingCentre() const {
  if (const auto* zone = GetGameObject().GetComponent<engine::uikit::RectTransform>()) return zone->ScreenRect().Center();
  const engine::uikit::RectTransform* background = Background();
  return background ? background->ScreenRect().Center() : engine::Vec2(0.0f);
}

void CustomJoystick::DriveByDevice(engine::Vec2 deflection) {
  if (_isPressed) return;
  if (deflection == engine::Vec2(0.0f)) {
    LiftDevice();
    return;
  }
  if (!_isDeviceHeld) {
    _isDeviceHeld = true;
    PointerDown(RestingCentre());
  }
  const engine::uikit::RectTransform* background = Background();
  if (!background) return;
  // Just within the threshold: the screen round trip must not carry a full deflection past it.
  const float longest = std::min(1.0f, MoveThreshold()) * (1.0f - 1e-4f);
  // Only the length is cut, the direction stays: with a threshold of 1, (3, 4) has length 5 and
  // becomes about (0.59994, 0.79992).
  if (const float length = glm::length(deflection); length > longest) deflection *= longest / length;
  const engine::render::Rect pixels = background->ScreenRect();
  // Screen y grows downwards, hence the sign change. For a base of 200 by 200 pixels centred on
  // (300, 400), a deflection of (0, 0.5) drags to (300, 350).
  Drag(pixels.Center() + engine::Vec2(deflection.x, -deflection.y) * pixels.Size() * 0.5f);
}

void CustomJoystick::LiftDevice() {
  if (!_isDeviceHeld) return;
  _isDeviceHeld = false;
  PointerUp(RestingCentre());
}

void CustomJoystick::DoubleTapByDevice() { _onDoubleTap.Invoke(); }

void CustomJoystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                                 engine::render::Camera* camera) {
  _isMove = magnitude > MoveThreshold();
  DynamicJoystick::HandleInput(magnitude, normalised, radius, camera);
}

void CustomJoystick::FixedUpdate() {
  // The announced values stay untouched during the silence, so the first step after it compares
  // with the values from before and reports the whole change at once.
  if (_isMove) return;
  if (const float horizontal = Horizontal(); horizontal != _cashedHorizontalValue) {
    _cashedHorizontalValue = horizontal;
    OnHorizontalChanged().Invoke(horizontal);
    OnDirectionChanged().Invoke(Direction());
  }
  if (const float vertical = Vertical(); vertical != _cashedVerticalValue) {
    _cashedVerticalValue = vertical;
    OnVerticalChanged().Invoke(vertical);
    OnDirectionChanged().Invoke(Direction());
  }
}

}  // namespace ragduel::input
