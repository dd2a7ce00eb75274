#pragma once
// PurchaseTransaction: buying an equipment piece with inventory items, the one transaction the
// equipment screens run (the controller plays its purchase sound when this answers true).
// Order, fixed: the piece is added before the price is taken, so the equipment state hears
// OnItemAdded (the piece unlocks) before OnItemRemoved, and the inventory is saved twice.
//   1. stop unless the price is an ItemPrice, the piece has an item id that the inventory can
//      take, and the inventory holds the price's item with at least its amount;
//   2. AddItem(piece item id, 1);
//   3. RemoveItem(price item id, price amount).
// A piece without a price, a price of another kind and an amount that cannot be paid change nothing.
#include <memory>
#include <string>

#include "economy/InventoryManager.h"
#include "services/purchases/IPrice.h"

namespace ragduel::economy {

class PurchaseTransaction {
 public:
  // True when the piece was bought. `pieceItemId` is the value of the piece's ItemAttribute
  // (empty when it has none); `price` that of its PriceAttribute (null when it has none).
  static bool Run(InventoryManager& inventory, const std::string& pieceItemId,
                  const std::shared_ptr<const services::purchases::IPrice>& price);
};

}  // namespace ragduel::economy
