#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::levels {

// Registers ProgressionManager as an entry point; install it after the LevelsManagerInstaller.
class ProgressionManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::levels
