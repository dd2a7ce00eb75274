#pragma once
// ILocomotionSteps: the two step operations a fighter's locomotion offers (LocomotionHandler
// implements it). Both start a step and return at once; the implementation refuses a step while
// one runs, while the path is blocked or while it is deactivated, so callers never check first.
namespace ragduel::combat {

class ILocomotionSteps {
 public:
  virtual ~ILocomotionSteps() = default;
  virtual void MoveBack() = 0;
  virtual void MoveFront() = 0;
};

}  // namespace ragduel::combat
