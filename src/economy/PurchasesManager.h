#pragma once
// PurchasesManager: the game's door to the purchases service; both operations are forwarded
// unchanged. One shared instance for the run (an entry point whose Initialize does nothing).
#include <memory>

#include "services/purchases/Purchases.h"

namespace ragduel::economy {

class PurchasesManager {
 public:
  void Construct(std::shared_ptr<services::purchases::IPurchasesService> purchasesService) {
    _purchasesService = std::move(purchasesService);
  }
  void Initialize() {}

  std::shared_ptr<services::purchases::IPriceStatus> GetPriceStatus(
      std::shared_ptr<const services::purchases::IPrice> price) {
    return _purchasesService->GetPriceStatus(std::move(price));
  }
  engine::Task<bool> TryPurchase(std::shared_ptr<const services::purchases::IPrice> price) {
    return _purchasesService->TryPurchase(std::move(price));
  }

 private:
  std::shared_ptr<services::purchases::IPurchasesService> _purchasesService;
};

}  // namespace ragduel::economy
