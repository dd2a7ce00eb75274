#pragma once
#include <memory>

#include "engine/core/Task.h"
#include "services/purchases/IPrice.h"
#include "services/purchases/IPriceStatus.h"

namespace ragduel::services::purchases {

class IPurchasesService {
 public:
  virtual ~IPurchasesService() = default;
  // The status from the price's handler; nullptr when no handler serves it (or price is null).
  virtual std::shared_ptr<IPriceStatus> GetPriceStatus(std::shared_ptr<const IPrice> price) = 0;
  // The handler's answer; an already completed false when no handler serves the price.
  virtual engine::Task<bool> TryPurchase(std::shared_ptr<const IPrice> price) = 0;
};

}  // namespace ragduel::services::purchases
