#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::services::rewards {

// Registers RewardsService as one shared instance, requested as itself or as IRewardsService,
// made with every IRewardHandler registration in registration order (none is an empty service).
class RewardsServiceInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::services::rewards
