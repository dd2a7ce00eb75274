#pragma once
#include <memory>

#include "engine/core/ClassTable.h"
#include "engine/core/Task.h"
#include "services/purchases/IPrice.h"
#include "services/purchases/IPriceStatus.h"

namespace ragduel::services::purchases {

using PriceClass = engine::ClassKey<IPrice>;

// Pays one kind of price. Derive from PriceHandler<T> rather than from this directly.
class IPriceHandler {
 public:
  virtual ~IPriceHandler() = default;
  // The price class served; also serves classes derived from it that have no handler of their own.
  virtual PriceClass PriceType() const = 0;
  // Called once by the purchases service while it is built.
  virtual void Initialize() = 0;
  virtual std::shared_ptr<IPriceStatus> GetPriceStatus(std::shared_ptr<const IPrice> price) = 0;
  virtual bool CanPurchase(std::shared_ptr<const IPrice> price) = 0;
  // True once the price was paid. The price is taken by value: a handler may be a coroutine.
  virtual engine::Task<bool> TryPurchase(std::shared_ptr<const IPrice> price) = 0;
};

}  // namespace ragduel::services::purchases
