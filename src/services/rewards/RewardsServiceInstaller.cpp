/*
 * Binds the rewards service into the container as a singleton whose constructor takes the vector
 * of reward handlers, so this module names no concrete handler.
 */
#include "services/rewards/RewardsServiceInstaller.h"

#include "engine/di/Container.h"
#include "services/rewards/RewardsService.h"

namespace ragduel::services::rewards {

void RewardsServiceInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<RewardsService>(engine::di::Lifetime::Singleton)
      .As<IRewardsService>()
      .WithConstructor<std::vector<std::shared_ptr<IRewardHandler>>>();
}

}  // namespace ragduel::services::rewards
