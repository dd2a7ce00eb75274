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
  if (!CanPurchase(price)) return engine::FromResult(false);
  auto* itemPrice = static_cast<const ItemPrice*>(price.get());
  _inventoryManager->RemoveItem(itemPrice->ItemDataId(), itemPrice->Amount());
  return engine::FromResult(true);
}

}  // namespace ragduel::economy
