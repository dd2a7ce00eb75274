#pragma once
namespace ragduel::services::purchases {

// Marker of what a handler can tell about a price before it is paid (availability, a text).
class IPriceStatus {
 public:
  virtual ~IPriceStatus() = default;
};

}  // namespace ragduel::services::purchases
