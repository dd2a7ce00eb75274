#pragma once
// ItemPriceHandler: pays ItemPrice from the inventory.
//   CanPurchase(price)   an ItemPrice whose item is held with at least its amount
//   GetPriceStatus(any)  a new, empty ItemPriceStatus
//   TryPurchase(price)   an ItemPrice whose item is held with at least its amount is taken off that
//                        item's AmountAttribute (the attribute's change events only: no
//                        OnItemRemoved, no save of its own) and answers true; anything else answers
//                        false. The answer is already complete when returned. The game's own
//                        purchases go through PurchaseTransaction, which saves each step.
// Injected with the inventory once the game scope is built (an authored handler object).
#include <memory>

#include "economy/InventoryManager.h"
#include "economy/ItemPrice.h"
#include "engine/di/Injectable.h"
#include "services/purchases/Purchases.h"

namespace ragduel::economy {

class ItemPriceHandler final : public services::purchases::PriceHandler<ItemPrice>,
                               public engine::di::Injectable<ItemPriceHandler> {
 public:
  void Construct(std::shared_ptr<InventoryManager> inventoryManager) {
    _inventoryManager = std::move(inventoryManager);
  }

  void Initialize() override {}
  std::shared_ptr<services::purchases::IPriceStatus> GetPriceStatus(
      std::shared_ptr<const services::purchases::IPrice> price) override;
  bool CanPurchase(std::shared_ptr<const services::purchases::IPrice> price) override;
  engine::Task<bool> TryPurchase(std::shared_ptr<const services::purchases::IPrice> price) override;

 private:
  std::shared_ptr<InventoryManager> _inventoryManager;  // null until injected: nothing can be paid
};

}  // namespace ragduel::economy
