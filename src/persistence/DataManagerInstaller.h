#pragma once
// Registers the DataManager: one shared instance for the run, requested as itself.
#include "engine/di/IInstaller.h"

namespace ragduel::persistence {

class DataManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::persistence
