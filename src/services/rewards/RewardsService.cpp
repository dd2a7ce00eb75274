/*
 * Looks up the handler of a reward in the class table and returns that handler's answer unchanged.
 */
#include "services/rewards/RewardsService.h"

namespace ragduel::services::rewards {

RewardsService::RewardsService(std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers)
    : _handlers(std::move(rewardHandlers), &IRewardHandler::RewardType, "reward") {}

std::shared_ptr<IRewardStatus> RewardsService::GetRewardStatus(std::shared_ptr<const IReward> reward) {
  auto* handler = GetRewardHandler(reward.get());
  return handler ? handler->GetRewardStatus(std::move(reward)) : nullptr;
}

engine::Task<bool> RewardsService::TryReceive(std::shared_ptr<const IReward> reward) {
  // The lookup must come before the move below, which leaves the shared pointer empty; without a
  // handler the caller still gets a task to await.
  auto* handler = GetRewardHandler(reward.get());
  return handler ? handler->TryReceive(std::move(reward)) : engine::FromResult(false);
}

}  // namespace ragduel::services::rewards
