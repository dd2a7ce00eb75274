/*
 * Passes interstitial and rewarded requests on to the advertisements service and returns the
 * service's own task unchanged. Construct has to run first, since both requests assert on the
 * pointer it stores before using it.
 */
#include "monetization/AdvertisementsManager.h"

#include "engine/core/Assert.h"

namespace ragduel::monetization {

void AdvertisementsManager::Construct(services::advertisements::IAdvertisementsService& advertisementsService) {
  _advertisementsService = &advertisementsService;
}

engine::Task<bool> AdvertisementsManager::TryShowInterstitial() {
  RAGDUEL_ASSERT(_advertisementsService, "AdvertisementsManager used before Construct");
  return _advertisementsService->TryShowInterstitial();
}

engine::Task<bool> AdvertisementsManager::TryShowRewarded() {
  RAGDUEL_ASSERT(_advertisementsService, "AdvertisementsManager used before Construct");
  return _advertisementsService->TryShowRewarded();
}

}  // namespace ragduel::monetization
