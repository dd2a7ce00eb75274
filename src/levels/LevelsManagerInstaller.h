#pragma once
// Registers the authored LevelsConfig (bound by its class) and LevelsManager as an entry point.
#include <memory>

#include "engine/di/IInstaller.h"
#include "levels/LevelsConfig.h"

namespace ragduel::levels {

class LevelsManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit LevelsManagerInstaller(std::shared_ptr<LevelsConfig> levelsConfig)
      : _levelsConfig(std::move(levelsConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<LevelsConfig> _levelsConfig;  // never null
};

}  // namespace ragduel::levels
