#pragma once
// InputData: what a touchable object and the input listeners receive for one sample: the sample,
// the finger's Touch (shared with the InputManager, so it stays readable after the manager is
// gone) and the object concerned, which reads as none once destroyed.
//
// Like the game's other data records, two InputData compare by class: any two are equal, and the
// hash is that of the text "InputData".
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "input/Pointer.h"
#include "input/Touch.h"

namespace ragduel::input {

class Interactable;

class InputData {
 public:
  InputData() = default;
  InputData(const Pointer& pointer, std::shared_ptr<const Touch> touch, Interactable* interactable);

  const Pointer& GetPointer() const { return _pointer; }
  // None for an empty record.
  const Touch* GetTouch() const { return _touch.get(); }
  Interactable* GetInteractable() const;

  friend bool operator==(const InputData&, const InputData&) { return true; }

 private:
  Pointer _pointer;
  std::shared_ptr<const Touch> _touch;
  engine::Ref<Interactable> _interactable;
};

}  // namespace ragduel::input

template <>
struct std::hash<ragduel::input::InputData> {
  std::size_t operator()(const ragduel::input::InputData&) const noexcept {
    return std::hash<std::string_view>{}("InputData");
  }
};
