#include "services/rewards/RewardsService.h"

#include <string>

#include "engine/core/Assert.h"

namespace ragduel::services::rewards {

RewardsService::RewardsService(std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers)
    : _rewardHandlers(std::move(rewardHandlers)) {
  for (const auto& handler : _rewardHandlers) {
    RAGDUEL_ASSERT(handler, "null reward handler given to RewardsService");
    const bool added = _handlers.Add(handler->RewardType(), handler.get());
    RAGDUEL_ASSERT(added, ("two reward handlers for " + handler->RewardType().Name()).c_str());
    handler->Initialize();
  }
}

IRewardHandler* RewardsService::GetRewardHandler(const IReward* reward) {
  if (!reward) return nullptr;
  auto* found = _handlers.Find(*reward);
  return found ? *found : nullptr;
}

std::shared_ptr<IRewardStatus> RewardsService::GetRewardStatus(std::shared_ptr<const IReward> reward) {
  auto* handler = GetRewardHandler(reward.get());
  return handler ? handler->GetRewardStatus(std::move(reward)) : nullptr;
}

engine::Task<bool> RewardsService::TryReceive(std::shared_ptr<const IReward> reward) {
  auto* handler = GetRewardHandler(reward.get());
  return handler ? handler->TryReceive(std::move(reward)) : engine::FromResult(false);
}

}  // namespace ragduel::services::rewards
