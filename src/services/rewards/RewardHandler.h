#pragma once
#include <type_traits>

#include "services/rewards/IRewardHandler.h"

namespace ragduel::services::rewards {

// Base of the handlers of the reward class T; the three operations stay abstract.
template <class T>
requires std::is_base_of_v<IReward, T>
class RewardHandler : public IRewardHandler {
 public:
  RewardClass RewardType() const final { return RewardClass::Of<T>(); }
};

}  // namespace ragduel::services::rewards
