#pragma once
#include <memory>
#include <vector>

#include "engine/core/ClassTable.h"
#include "services/purchases/IPriceHandler.h"
#include "services/purchases/IPurchasesService.h"

namespace ragduel::services::purchases {

// Dispatches a price to the handler of its run-time class, else to the first handler (in the
// order given) of one of its base classes; that second answer is remembered for the class.
class PurchasesService final : public IPurchasesService {
 public:
  // Adds each handler under its PriceType and initializes it, in the order given. Handler lists
  // are composed in code, so a null handler or two handlers of one class are programmer errors.
  explicit PurchasesService(std::vector<std::shared_ptr<IPriceHandler>> priceHandlers);

  std::shared_ptr<IPriceStatus> GetPriceStatus(std::shared_ptr<const IPrice> price) override;
  engine::Task<bool> TryPurchase(std::shared_ptr<const IPrice> price) override;

  // The handler serving `price`, or nullptr.
  IPriceHandler* GetPriceHandler(const IPrice* price) { return _handlers.Find(price); }

 private:
  engine::ClassHandlers<IPrice, IPriceHandler> _handlers;
};

}  // namespace ragduel::services::purchases
