#pragma once
#include <memory>

#include "engine/core/ClassTable.h"
#include "engine/core/Task.h"
#include "services/rewards/IReward.h"
#include "services/rewards/IRewardStatus.h"

namespace ragduel::services::rewards {

using RewardClass = engine::ClassKey<IReward>;

// Grants one kind of reward. Derive from RewardHandler<T> rather than from this directly.
class IRewardHandler {
 public:
  virtual ~IRewardHandler() = default;
  // The reward class served; also serves classes derived from it that have no handler of their own.
  virtual RewardClass RewardType() const = 0;
  // Called once by the rewards service while it is built.
  virtual void Initialize() = 0;
  virtual std::shared_ptr<IRewardStatus> GetRewardStatus(std::shared_ptr<const IReward> reward) = 0;
  // True once the reward was granted. Taken by value: a handler may be a coroutine.
  virtual engine::Task<bool> TryReceive(std::shared_ptr<const IReward> reward) = 0;
};

}  // namespace ragduel::services::rewards
