#include "economy/ItemPriceHandler.h"

namespace ragduel::economy {

std::shared_ptr<services::purchases::IPriceStatus> ItemPriceHandler::GetPriceStatus(
    std::shared_ptr<const services::purchases::IPrice>) {
  return std::make_shared<ItemPriceStatus>();
}

bool ItemPriceHandler::CanPurchase(std::shared_ptr<const services::purchases::IPrice> price) {
  auto* itemPrice = dynamic_cast<const ItemPrice*>(price.get());
  return itemPrice && _inventoryManager &&
         _inventoryManager->ContainsItem(itemPrice->ItemDataId(), itemPrice->Amount());
}

engine::Task<bool> ItemPriceHandler::TryPurchase(std::shared_ptr<const services::purchases::IPrice> price) {
  auto* itemPrice = dynamic_cast<const ItemPrice*>(price.get());
  auto item = itemPrice && _inventoryManager ? _inventoryManager->GetItem(itemPrice->ItemDataId()) : nullptr;
  if (!item || item->Amount()->Value() < itemPrice->Amount()) return engine::FromResult(false);
  // Taken on the amount itself: its own change events fire, the inventory raises nothing and
  // writes nothing; the next inventory save carries the new amount.
  item->Amount()->UpdateValue(item->Amount()->Value() - itemPrice->Amount());
  return engine::FromResult(true);
}

}  // namespace ragduel::economy
