#pragma once
// The rewards service module in one include. Knows nothing of the game: the game adds reward
// kinds (IReward) and their handlers (RewardHandler<T>).
#include "services/rewards/IReward.h"
#include "services/rewards/IRewardHandler.h"
#include "services/rewards/IRewardStatus.h"
#include "services/rewards/IRewardsService.h"
#include "services/rewards/RewardHandler.h"
#include "services/rewards/RewardsService.h"
