#pragma once
// Interactable: the base of every touchable object (UI elements, the sticks, the drag rotator).
// The InputManager calls its pointer operations with an InputData; it keeps a small state and
// turns those calls into eight parameterless events. Listeners read the latest data through
// GetInputData(). The press time counts scaled game time at frame updates: while the game is
// paused no hold fires.
//
//   operation     proceeds when             state change               event
//   PointerEnter  always                    hovered on                 OnPointerEnter
//   PointerMove   hovered                   -                          OnPointerMove
//   PointerExit   always                    hovered off                OnPointerExit
//   PointerDown   always                    pressed, dragging, time 0  OnPointerDown
//   PointerDrag   dragging                  -                          OnPointerDrag
//   PointerHold   always                    held                       OnPointerHold
//   PointerUp     pressed                   idle                       OnPointerUp, then a click (*)
//   PointerClick  always                    -                          OnPointerClick
//   Update        pressed, not held, time >= holdThresholdTime: PointerHold (once per press)
// (*) PointerClick when the press lasted <= clickThresholdTime and the finger travelled
//     <= clickThresholdOffset from where it came down.
// Nothing proceeds while the object is not interactable: a press made non-interactable stays
// pressed, ignores its up, and ends with the first up after it is interactable again. Enabling
// and disabling the component change nothing here: a press survives a disable, and the finger
// that made it still drags and lifts it (the InputManager keeps the object it went down on).
// Any finger's down, drag and up count, so a second finger on a pressed object presses it anew.
// Hover and press are independent: a press can start without an enter, and an exit does not end it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "input/InputData.h"
#include "tutorials/IPointerClickSource.h"

namespace ragduel::input {

struct InteractableSettings {
  bool isInteractable = true;
  float clickThresholdOffset = 5.0f;  // pixels of travel from where the finger came down
  float clickThresholdTime = 0.5f;    // seconds of scaled game time
  float holdThresholdTime = 1.0f;     // seconds of scaled game time
};

class Interactable : public engine::Component, public tutorials::IPointerClickSource {
 public:
  explicit Interactable(InteractableSettings settings = {});

  engine::Event<>& OnPointerEnter() { return _onPointerEnter; }
  engine::Event<>& OnPointerMove() { return _onPointerMove; }
  engine::Event<>& OnPointerExit() { return _onPointerExit; }
  engine::Event<>& OnPointerDown() { return _onPointerDown; }
  engine::Event<>& OnPointerDrag() { return _onPointerDrag; }
  engine::Event<>& OnPointerHold() { return _onPointerHold; }
  engine::Event<>& OnPointerUp() { return _onPointerUp; }
  engine::Event<>& OnPointerClick() override { return _onPointerClick; }

  virtual void SetActive(bool value);
  virtual void SetIsInteractable(bool value);
  bool IsInteractable() const { return _isInteractable; }

  virtual void PointerEnter(const InputData& inputData);
  virtual void PointerMove(const InputData& inputData);
  virtual void PointerExit(const InputData& inputData);
  virtual void PointerDown(const InputData& inputData);
  virtual void PointerDrag(const InputData& inputData);
  virtual void PointerHold(const InputData& inputData);
  virtual void PointerUp(const InputData& inputData);
  virtual void PointerClick(const InputData& inputData);

  virtual void ClearOnPointerEnterEvent() { _onPointerEnter.Clear(); }
  virtual void ClearOnPointerMoveEvent() { _onPointerMove.Clear(); }
  virtual void ClearOnPointerExitEvent() { _onPointerExit.Clear(); }
  virtual void ClearOnPointerPressEvent() { _onPointerDown.Clear(); }
  virtual void ClearOnPointerDragEvent() { _onPointerDrag.Clear(); }
  virtual void ClearOnPointerHoldEvent() { _onPointerHold.Clear(); }
  virtual void ClearOnPointerReleaseEvent() { _onPointerUp.Clear(); }
  virtual void ClearOnPointerClickEvent() { _onPointerClick.Clear(); }
  void ClearAllPointerEvent();

  // The latest data received (empty before the first call).
  const InputData& GetInputData() const { return _inputData; }
  const InteractableSettings& Settings() const { return _settings; }

  // State, for inspection.
  bool IsPress() const { return _isPress; }
  bool IsHold() const { return _isHold; }
  bool IsMove() const { return _isMove; }
  bool IsDrag() const { return _isDrag; }
  // Scaled seconds since the press, counted at frame updates while pressed; 0 when not pressed.
  float PressTime() const { return _pressTime; }

 protected:
  void Update() override;
  // Do nothing: a press and a hover survive a disable. Subclasses may give them a meaning.
  void OnEnable() override {}
  void OnDisable() override {}

  // True while pointer operations proceed.
  bool Accepts() const { return _isInteractable; }

 private:
  // Stores the data, then raises the event: listeners read the data from the object.
  void Raise(engine::Event<>& event, const InputData& inputData);

  InteractableSettings _settings;
  bool _isInteractable;
  bool _isPress = false;
  bool _isHold = false;
  bool _isMove = false;
  bool _isDrag = false;
  float _pressTime = 0.0f;  // scaled seconds since the press
  InputData _inputData;

  engine::Event<> _onPointerEnter;
  engine::Event<> _onPointerMove;
  engine::Event<> _onPointerExit;
  engine::Event<> _onPointerDown;
  engine::Event<> _onPointerDrag;
  engine::Event<> _onPointerHold;
  engine::Event<> _onPointerUp;
  engine::Event<> _onPointerClick;
};

}  // namespace ragduel::input
