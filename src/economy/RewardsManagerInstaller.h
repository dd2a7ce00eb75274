#pragma once
// Registers each authored reward handler as IRewardHandler (in list order), so the rewards service
// is made with them as the purchases service is with its price handlers, then RewardsManager as an
// entry point. Once the scope is built, the game scope injects this installer, which hands each
// handler its collaborators (ItemRewardHandler: the inventory). Install after the inventory.
#include <memory>
#include <vector>

#include "engine/di/IInstaller.h"
#include "engine/di/Injectable.h"
#include "services/rewards/IRewardHandler.h"

namespace ragduel::economy {

class RewardsManagerInstaller final : public engine::di::IInstaller,
                                      public engine::di::Injectable<RewardsManagerInstaller> {
 public:
  explicit RewardsManagerInstaller(std::vector<std::shared_ptr<services::rewards::IRewardHandler>> rewardHandlers)
      : _rewardHandlers(std::move(rewardHandlers)) {}

  void Install(engine::di::ContainerBuilder& builder) override;
  void Construct(engine::di::Resolver& objectResolver);

 private:
  std::vector<std::shared_ptr<services::rewards::IRewardHandler>> _rewardHandlers;
};

}  // namespace ragduel::economy
