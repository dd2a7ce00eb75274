#pragma once
// PurchaseData: the message by which a screen asks for a purchase; carries the price of the piece
// on show (null when it has none). Compares by its own class.
#include <memory>

#include "attributes/Contracts.h"
#include "services/purchases/IPrice.h"

namespace ragduel::economy {

class PurchaseData : public attributes::IData {
 public:
  RAGDUEL_EQUAL_BY_CLASS(PurchaseData)

  explicit PurchaseData(std::shared_ptr<const services::purchases::IPrice> price = nullptr)
      : _price(std::move(price)) {}
  const std::shared_ptr<const services::purchases::IPrice>& Price() const { return _price; }

 private:
  std::shared_ptr<const services::purchases::IPrice> _price;
};

RAGDUEL_REGISTER_CLASS(PurchaseData, "Implementations.Gameplay");

}  // namespace ragduel::economy
