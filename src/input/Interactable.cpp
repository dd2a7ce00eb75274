/*
 * Turns pointer calls into press, hold, hover and drag flags and raises an event for each call
 * that passes its checks. Operations change the flags first and then go through Raise, so
 * listeners find both the new state and the new data. Update lengthens a running press and starts
 * the hold, while PointerUp ends the press and decides whether it was also a click.
 */
#include "input/Interactable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ragduel::input {

Interactable::Interactable(InteractableSettings settings)
    : _settings(settings), _isInteractable(settings.isInteractable) {}

void Interactable::SetActive(bool value) { GetGameObject().SetActive(value); }

void Interactable::SetIsInteractable(bool value) { _isInteractable = value; }

void Interactable::PointerEnter(const InputData& inputData) {
  if (!Accepts()) return;
  _isMove = true;
  Raise(_onPointerEnter, inputData);
}

void Interactable::PointerMove(const InputData& inputData) {
  if (Accepts() && _isMove) Raise(_onPointerMove, inputData);
}

void Interactable::PointerExit(const InputData& inputData) {
  if (!Accepts()) return;
  _isMove = false;
  Raise(_onPointerExit, inputData);
}

void Interactable::PointerDown(const InputData& inputData) {
  if (!Accepts()) return;
  _pressTime = 0.0f;
  _isPress = true;
  _isDrag = true;
  Raise(_onPointerDown, inputData);
}

void Interactable::PointerDrag(const InputData& inputData) {
  if (Accepts() && _isDrag) Raise(_onPointerDrag, inputData);
}

void Interactable::PointerHold(const InputData& inputData) {
  if (!Accepts()) return;
  _isHold = true;
  Raise(_onPointerHold, inputData);
}

void Interactable::PointerUp(const InputData& inputData) {
  if (!Accepts() || !_isPress) return;
  // Copied before the reset below, since the click test needs the time after the field is back at
  // 0.
  const float pressTime = _pressTime;
  _isPress = false;
  _isHold = false;
  _isDrag = false;
  _pressTime = 0.0f;
  Raise(_onPointerUp, inputData);
  const Touch* touch = inputData.GetTouch();
  // Without a touch the travel counts as 0, so the press time alone decides the click.
  const float travel = touch ? glm::length(touch->AbsoluteDelta()) : 0.0f;
  // With the default settings, a 0.3 s press that travelled (3, 4) has length 5 and clicks; (4, 4)
  // is about 5.66 and does not.
  if (pressTime <= _settings.clickThresholdTime && travel <= _settings.clickThresholdOffset) PointerClick(inputData);
}

void Interactable::PointerClick(const InputData& inputData) {
  // Checked again because a listener of the up event may have switched the object off just before.
  if (Accepts()) Raise(_onPointerClick, inputData);
}

void Interactable::ClearAllPointerEvent() {
  ClearOnPointerEnterEvent();
  ClearOnPointerMoveEvent();
  ClearOnPointerExitEvent();
  ClearOnPointerPressEvent();
  ClearOnPointerReleaseEvent();
  ClearOnPointerDragEvent();
  ClearOnPointerHoldEvent();
  ClearOnPointerClickEvent();
}

void Interactable::Update() {
  if (!_isInteractable || !_isPress) return;
  // Scaled game time: a paused game (time scale 0) holds the press time, so no hold fires.
  _pressTime += engine::Time::DeltaTime();
  // PointerHold sets _isHold, which keeps later frames of the same press from firing again.
  if (!_isHold && _pressTime >= _settings.holdThresholdTime) PointerHold(_inputData);
}

void Interactable::Raise(engine::Event<>& event, const InputData& inputData) {
  _inputData = inputData;
  event.Invoke();
}

}  // namespace ragduel::input
