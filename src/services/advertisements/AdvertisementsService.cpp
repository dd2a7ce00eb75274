/*
 * Links the providers' ad events to the service's own for its whole lifetime, and hands each show
 * request to one provider picked at that moment.
 */
#include "services/advertisements/AdvertisementsService.h"

#include "engine/core/Assert.h"

namespace ragduel::services::advertisements {

AdvertisementsService::AdvertisementsService(
    std::vector<std::shared_ptr<IAdvertisementsProvider>> advertisementsProviders)
    : _advertisementsProviders(std::move(advertisementsProviders)) {
  for (const auto& provider : _advertisementsProviders) {
    RAGDUEL_ASSERT(provider, "null provider given to AdvertisementsService");
    if (auto* source = dynamic_cast<IAdvertisementsEventHandler*>(provider.get())) {
      for (auto member : AdvertisementsEvents::All) {
        // The callback captures a raw this, so it must not outlive the service; the id is kept for
        // the destructor.
        auto id = (source->Events().*member).Subscribe([this, member](AdvertisementsTypes advertisementsTypes) {
          (_events.*member).Invoke(advertisementsTypes);
        });
        _subscriptions.push_back({source, member, id});
      }
    }
    provider->Initialize();
  }
}

AdvertisementsService::~AdvertisementsService() {
  // Members are destroyed after this body, so the provider list still keeps each source pointer
  // valid.
  for (const auto& subscription : _subscriptions)
    (subscription.source->Events().*subscription.event).Unsubscribe(subscription.id);
}

engine::Task<bool> AdvertisementsService::TryShowInterstitial() { return TryShow(AdvertisementsTypes::Interstitial); }

engine::Task<bool> AdvertisementsService::TryShowRewarded() { return TryShow(AdvertisementsTypes::Rewarded); }

// Only availability moves the search on: if the second provider is the first one ready, its result
// is final, even false, and a third is not asked.
engine::Task<bool> AdvertisementsService::TryShow(AdvertisementsTypes advertisementsTypes) {
  for (const auto& provider : _advertisementsProviders) {
    if (provider->IsAdvertisementAvailable(advertisementsTypes))
      return provider->TryShowAdvertisement(advertisementsTypes);
  }
  return engine::FromResult(false);
}

}  // namespace ragduel::services::advertisements
