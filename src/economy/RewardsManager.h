#pragma once
// RewardsManager: the game's door to the rewards service; both operations are forwarded unchanged.
// One shared instance for the run (an entry point whose Initialize does nothing).
#include <memory>

#include "services/rewards/Rewards.h"

namespace ragduel::economy {

class RewardsManager {
 public:
  void Construct(std::shared_ptr<services::rewards::IRewardsService> rewardsService) {
    _rewardsService = std::move(rewardsService);
  }
  void Initialize() {}

  std::shared_ptr<services::rewards::IRewardStatus> GetRewardStatus(
      std::shared_ptr<const services::rewards::IReward> reward) {
    return _rewardsService->GetRewardStatus(std::move(reward));
  }
  engine::Task<bool> TryReceive(std::shared_ptr<const services::rewards::IReward> reward) {
    return _rewardsService->TryReceive(std::move(reward));
  }

 private:
  std::shared_ptr<services::rewards::IRewardsService> _rewardsService;
};

}  // namespace ragduel::economy
