#pragma once
#include "input/CustomJoystick.h"
#include "persistence/DataProvider.h"
namespace ragduel::input {
// Announces a fight stick under CustomJoystick (the locomotion finds its back and front sticks).
class CustomJoystickDataProvider final : public persistence::DataProvider<CustomJoystick, CustomJoystickDataProvider> {
};
}  // namespace ragduel::input
