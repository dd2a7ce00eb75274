#pragma once
// Registers the authored LoadingConfig (bound by its class), the catalogue's scene loader as the
// ISceneLoader, and LoadingManager as an entry point. Install after the UI manager's installer and
// the asset manager's (which registers the asset system the loader reads).
#include <memory>

#include "engine/di/IInstaller.h"
#include "loading/LoadingConfig.h"

namespace ragduel::loading {

class LoadingManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit LoadingManagerInstaller(std::shared_ptr<LoadingConfig> loadingConfig)
      : _loadingConfig(std::move(loadingConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<LoadingConfig> _loadingConfig;  // never null
};

}  // namespace ragduel::loading
