#pragma once
// Registers the DatabaseManager: one shared instance for the run, requested as itself. It is made
// from the run's engine::DataDirectory, which the game scope registers as an existing instance.
#include "engine/di/IInstaller.h"

namespace ragduel::persistence {

class DatabaseManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::persistence
