/*
 * Folds each pointer sample into the finger's stored state, then raises one event for it.
 */
#include "input/Touch.h"

namespace ragduel::input {

void Touch::Update(const Pointer& pointer) {
  // Chosen first but invoked last, so listeners see the delta and pressure of this sample too.
  engine::Event<const Touch&>* raised = &Release;
  if (!_contact && pointer.contact) {
    _contact = true;
    _currentPosition = _initPosition = _finalPosition = pointer.position;
    _absoluteDelta = engine::Vec2(0.0f);
    raised = &Press;
  } else if (pointer.contact) {
    _currentPosition = pointer.position;
    _absoluteDelta = _currentPosition - _initPosition;
    raised = &Hold;
  } else {
    _contact = false;
    _currentPosition = _finalPosition = pointer.position;
    _absoluteDelta = _currentPosition - _initPosition;
  }
  _delta = pointer.delta;
  _pressure = pointer.pressure;
  raised->Invoke(*this);
}

}  // namespace ragduel::input
