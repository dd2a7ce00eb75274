#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::input {

// Registers InputManager as an entry point; install it after the DataManagerInstaller.
class InputManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::input
