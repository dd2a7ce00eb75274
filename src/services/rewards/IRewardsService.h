#pragma once
#include <memory>

#include "engine/core/Task.h"
#include "services/rewards/IReward.h"
#include "services/rewards/IRewardStatus.h"

namespace ragduel::services::rewards {

class IRewardsService {
 public:
  virtual ~IRewardsService() = default;
  // The status from the reward's handler; nullptr when no handler serves it (or reward is null).
  virtual std::shared_ptr<IRewardStatus> GetRewardStatus(std::shared_ptr<const IReward> reward) = 0;
  // The handler's answer; an already completed false when no handler serves the reward.
  virtual engine::Task<bool> TryReceive(std::shared_ptr<const IReward> reward) = 0;
};

}  // namespace ragduel::services::rewards
