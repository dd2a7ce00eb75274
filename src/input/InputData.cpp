/*
 * Fills a record from one pointer sample and looks its object up anew at each GetInteractable
 * call.
 */
#include "input/InputData.h"

#include "input/Interactable.h"

namespace ragduel::input {

InputData::InputData(const Pointer& pointer, std::shared_ptr<const Touch> touch, Interactable* interactable)
    : _pointer(pointer), _touch(std::move(touch)), _interactable(interactable) {}

Interactable* InputData::GetInteractable() const { return _interactable.Get(); }

}  // namespace ragduel::input
