#include "services/purchases/PurchasesService.h"

#include <string>

#include "engine/core/Assert.h"

namespace ragduel::services::purchases {

PurchasesService::PurchasesService(std::vector<std::shared_ptr<IPriceHandler>> priceHandlers)
    : _priceHandlers(std::move(priceHandlers)) {
  for (const auto& handler : _priceHandlers) {
    RAGDUEL_ASSERT(handler, "null price handler given to PurchasesService");
    const bool added = _handlers.Add(handler->PriceType(), handler.get());
    RAGDUEL_ASSERT(added, ("two price handlers for " + handler->PriceType().Name()).c_str());
    handler->Initialize();
  }
}

IPriceHandler* PurchasesService::GetPriceHandler(const IPrice* price) {
  if (!price) return nullptr;
  auto* found = _handlers.Find(*price);
  return found ? *found : nullptr;
}

std::shared_ptr<IPriceStatus> PurchasesService::GetPriceStatus(std::shared_ptr<const IPrice> price) {
  auto* handler = GetPriceHandler(price.get());
  return handler ? handler->GetPriceStatus(std::move(price)) : nullptr;
}

engine::Task<bool> PurchasesService::TryPurchase(std::shared_ptr<const IPrice> price) {
  auto* handler = GetPriceHandler(price.get());
  return handler ? handler->TryPurchase(std::move(price)) : engine::FromResult(false);
}

}  // namespace ragduel::services::purchases
