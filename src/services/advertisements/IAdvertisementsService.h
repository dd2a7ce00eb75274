#pragma once
#include "engine/core/Task.h"

namespace ragduel::services::advertisements {

class IAdvertisementsService {
 public:
  virtual ~IAdvertisementsService() = default;
  // Each answers true once a shown ad has ended as it should, false when none could be shown.
  virtual engine::Task<bool> TryShowInterstitial() = 0;
  virtual engine::Task<bool> TryShowRewarded() = 0;
};

}  // namespace ragduel::services::advertisements
