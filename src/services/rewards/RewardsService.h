#pragma once
#include <memory>
#include <vector>

#include "engine/core/ClassTable.h"
#include "services/rewards/IRewardHandler.h"
#include "services/rewards/IRewardsService.h"

namespace ragduel::services::rewards {

// Dispatches a reward to the handler of its run-time class, else to the first handler (in the
// order given) of one of its base classes; that second answer is remembered for the class.
class RewardsService final : public IRewardsService {
 public:
  // Adds each handler under its RewardType and initializes it, in the order given. Handler lists
  // are composed in code, so a null handler or two handlers of one class are programmer errors.
  explicit RewardsService(std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers);

  std::shared_ptr<IRewardStatus> GetRewardStatus(std::shared_ptr<const IReward> reward) override;
  engine::Task<bool> TryReceive(std::shared_ptr<const IReward> reward) override;

  // The handler serving `reward`, or nullptr.
  IRewardHandler* GetRewardHandler(const IReward* reward) { return _handlers.Find(reward); }

 private:
  engine::ClassHandlers<IReward, IRewardHandler> _handlers;
};

}  // namespace ragduel::services::rewards
