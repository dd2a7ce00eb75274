/*
 * Turns a reward into inventory content. The reward's class and the room for it are tested first
 * and AddItem runs last, so a refusal leaves the inventory as it was.
 */
#include "economy/ItemRewardHandler.h"

#include "attributes/Tags.h"

namespace ragduel::economy {

std::shared_ptr<services::rewards::IRewardStatus> ItemRewardHandler::GetRewardStatus(
    std::shared_ptr<const services::rewards::IReward>) {
  return std::make_shared<ItemRewardStatus>();
}

engine::Task<bool> ItemRewardHandler::TryReceive(std::shared_ptr<const services::rewards::IReward> reward) {
  auto* itemReward = dynamic_cast<const ItemReward*>(reward.get());
  if (!itemReward || !_inventory) return engine::FromResult(false);
  if (auto item = _inventory->GetItem(itemReward->ItemDataId())) {
    auto amount = item->GetAttribute<attributes::DynamicsTag, attributes::AmountAttribute>();
    // Widened to 64 bits so that a large reward cannot wrap the sum and pass. With a maximum of
    // 99, 95 held plus 4 fits and 95 plus 5 is refused.
    if (amount && static_cast<std::int64_t>(amount->Value()) + itemReward->Amount() > amount->MaxValue())
      return engine::FromResult(false);
  } else if (!_inventory->CanAddItem(itemReward->ItemDataId())) {
    // Answering true for an item that cannot become an entry would report a lost reward as given.
    return engine::FromResult(false);
  }
  _inventory->AddItem(itemReward->ItemDataId(), itemReward->Amount());
  return engine::FromResult(true);
}

}  // namespace ragduel::economy
