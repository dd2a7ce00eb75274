#pragma once
// ItemRewardHandler: grants ItemReward into the inventory.
//   GetRewardStatus(any)  a new, empty ItemRewardStatus
//   TryReceive(reward)    false unless an ItemReward that fits: a held item fits when its amount
//                         plus the reward stays within the amount attribute's maximum. A fitting
//                         reward is AddItem'd (OnItemAdded, then a save) and answers true; so is
//                         one of an item not yet held, which creates the entry. An item outside
//                         the catalogue cannot be received (false). Answers are already complete.
// Injected with the inventory once the game scope is built (an authored handler object).
#include <memory>

#include "economy/InventoryManager.h"
#include "economy/ItemReward.h"
#include "engine/di/Injectable.h"

namespace ragduel::economy {

class ItemRewardHandler final : public services::rewards::RewardHandler<ItemReward>,
                                public engine::di::Injectable<ItemRewardHandler> {
 public:
  void Construct(std::shared_ptr<InventoryManager> inventory) { _inventory = std::move(inventory); }

  void Initialize() override {}
  std::shared_ptr<services::rewards::IRewardStatus> GetRewardStatus(
      std::shared_ptr<const services::rewards::IReward> reward) override;
  engine::Task<bool> TryReceive(std::shared_ptr<const services::rewards::IReward> reward) override;

 private:
  std::shared_ptr<InventoryManager> _inventory;  // null until injected: nothing can be received
};

}  // namespace ragduel::economy
