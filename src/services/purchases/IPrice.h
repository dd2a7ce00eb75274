#pragma once
namespace ragduel::services::purchases {

// Marker of a price kind. Prices are shared, read-only objects (a price attribute and every copy
// of it hold the same one); the run-time class picks the handler that can pay it.
class IPrice {
 public:
  virtual ~IPrice() = default;
};

}  // namespace ragduel::services::purchases
