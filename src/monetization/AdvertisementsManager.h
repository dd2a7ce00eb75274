#pragma once
#include "engine/core/Task.h"
#include "services/advertisements/IAdvertisementsService.h"

namespace ragduel::monetization {

// The game's door to advertisements (single shared instance); forwards to the service.
class AdvertisementsManager {
 public:
  // Not owned: the service is a shared instance of the same scope and outlives the manager.
  void Construct(services::advertisements::IAdvertisementsService& advertisementsService);

  engine::Task<bool> TryShowInterstitial();
  // True only for a rewarded ad watched to its end: then the game pays the reward.
  engine::Task<bool> TryShowRewarded();

 private:
  services::advertisements::IAdvertisementsService* _advertisementsService = nullptr;
};

}  // namespace ragduel::monetization
