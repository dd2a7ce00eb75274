#pragma once
// ItemReward: an amount of an inventory item to receive; ItemRewardStatus: what ItemRewardHandler
// tells about any reward (nothing).
#include <cstdint>
#include <string>

#include "services/rewards/Rewards.h"

namespace ragduel::economy {

class ItemReward : public services::rewards::IReward {
 public:
  ItemReward() = default;
  ItemReward(std::string itemDataId, std::int32_t amount) : _itemDataId(std::move(itemDataId)), _amount(amount) {}

  const std::string& ItemDataId() const { return _itemDataId; }
  std::int32_t Amount() const { return _amount; }

 private:
  std::string _itemDataId;
  std::int32_t _amount = 0;
};

class ItemRewardStatus : public services::rewards::IRewardStatus {};

}  // namespace ragduel::economy
