#pragma once
// Registers the authored VfxConfig (bound by its class) and VfxManager as an entry point. The
// manager asks the data registry for the world effects' parent, and effect players need the
// AssetsManager: install after the DataManagerInstaller and the AssetsManagerInstaller.
#include <memory>

#include "engine/di/IInstaller.h"
#include "vfx/VfxConfig.h"

namespace ragduel::vfx {

class VfxManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit VfxManagerInstaller(std::shared_ptr<VfxConfig> vfxConfig) : _vfxConfig(std::move(vfxConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<VfxConfig> _vfxConfig;  // never null
};

}  // namespace ragduel::vfx
