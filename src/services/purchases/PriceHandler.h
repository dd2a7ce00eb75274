#pragma once
#include <type_traits>

#include "services/purchases/IPriceHandler.h"

namespace ragduel::services::purchases {

// Base of the handlers of the price class T; the four operations stay abstract.
template <class T>
requires std::is_base_of_v<IPrice, T>
class PriceHandler : public IPriceHandler {
 public:
  PriceClass PriceType() const final { return PriceClass::Of<T>(); }
};

}  // namespace ragduel::services::purchases
