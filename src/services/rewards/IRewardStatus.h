#pragma once
namespace ragduel::services::rewards {

// Marker of what a handler can tell about a reward before it is received.
class IRewardStatus {
 public:
  virtual ~IRewardStatus() = default;
};

}  // namespace ragduel::services::rewards
