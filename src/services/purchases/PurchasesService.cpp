/*
 * Looks up the handler of a price in the class table and returns that handler's answer unchanged.
 */
#include "services/purchases/PurchasesService.h"

namespace ragduel::services::purchases {

PurchasesService::PurchasesService(std::vector<std::shared_ptr<IPriceHandler>> priceHandlers)
    : _handlers(std::move(priceHandlers), &IPriceHandler::PriceType, "price") {}

std::shared_ptr<IPriceStatus> PurchasesService::GetPriceStatus(std::shared_ptr<const IPrice> price) {
  auto* handler = GetPriceHandler(price.get());
  return handler ? handler->GetPriceStatus(std::move(price)) : nullptr;
}

engine::Task<bool> PurchasesService::TryPurchase(std::shared_ptr<const IPrice> price) {
  // The lookup reads the price before it is moved into the handler's call; the other order would
  // search with an emptied pointer.
  auto* handler = GetPriceHandler(price.get());
  return handler ? handler->TryPurchase(std::move(price)) : engine::FromResult(false);
}

}  // namespace ragduel::services::purchases
