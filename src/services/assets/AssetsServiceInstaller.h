#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::services::assets {

// Registers AssetsService as one shared instance, requested as itself or as IAssetsService, made
// with every IAssetsProvider registration in registration order.
class AssetsServiceInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::services::assets
