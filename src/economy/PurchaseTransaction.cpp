#include "economy/PurchaseTransaction.h"

#include "economy/ItemPrice.h"

namespace ragduel::economy {

bool PurchaseTransaction::Run(InventoryManager& inventory, const std::string& pieceItemId,
                              const std::shared_ptr<const services::purchases::IPrice>& price) {
  auto* itemPrice = dynamic_cast<const ItemPrice*>(price.get());
  if (!itemPrice || pieceItemId.empty() || !inventory.ContainsItem(itemPrice->ItemDataId(), itemPrice->Amount()))
    return false;
  // A piece the catalogue cannot make an entry would be paid for and never owned.
  if (!inventory.CanAddItem(pieceItemId)) return false;
  inventory.AddItem(pieceItemId, 1);
  inventory.RemoveItem(itemPrice->ItemDataId(), itemPrice->Amount());
  return true;
}

}  // namespace ragduel::economy
