#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "services/advertisements/IAdvertisementsEventHandler.h"
#include "services/advertisements/IAdvertisementsProvider.h"
#include "services/advertisements/IAdvertisementsService.h"

namespace ragduel::services::advertisements {

// Shows an ad of the asked kind from the first provider (in list order) that has one ready, and
// re-raises every provider's ad events as its own.
class AdvertisementsService final : public IAdvertisementsService, public IAdvertisementsEventHandler {
 public:
  // For each provider in order: subscribe to its events (if it raises any), then Initialize it.
  explicit AdvertisementsService(std::vector<std::shared_ptr<IAdvertisementsProvider>> advertisementsProviders);
  // Providers are shared and may outlive the service: its subscriptions are removed here.
  ~AdvertisementsService() override;
  AdvertisementsService(const AdvertisementsService&) = delete;
  AdvertisementsService& operator=(const AdvertisementsService&) = delete;

  engine::Task<bool> TryShowInterstitial() override;
  engine::Task<bool> TryShowRewarded() override;
  AdvertisementsEvents& Events() override { return _events; }

 private:
  engine::Task<bool> TryShow(AdvertisementsTypes advertisementsTypes);

  struct Subscription {
    IAdvertisementsEventHandler* source;
    AdvertisementsEvents::Member event;
    engine::SubscriptionId id;
  };
  std::vector<std::shared_ptr<IAdvertisementsProvider>> _advertisementsProviders;
  AdvertisementsEvents _events;
  std::vector<Subscription> _subscriptions;
};

}  // namespace ragduel::services::advertisements
