#pragma once
namespace ragduel::services::rewards {

// Marker of a reward kind (an amount of an item, ...). Rewards are shared, read-only objects; the
// run-time class picks the handler that can grant it.
class IReward {
 public:
  virtual ~IReward() = default;
};

}  // namespace ragduel::services::rewards
