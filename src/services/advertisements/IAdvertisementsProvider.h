#pragma once
#include "engine/core/Task.h"
#include "services/advertisements/AdvertisementsTypes.h"

namespace ragduel::services::advertisements {

// One source of ads (a mediation SDK). A provider that also raises ad events implements
// IAdvertisementsEventHandler; the service forwards them.
class IAdvertisementsProvider {
 public:
  virtual ~IAdvertisementsProvider() = default;
  // Called once by the service while it is built, after it subscribed to the provider's events.
  virtual void Initialize() = 0;
  virtual bool IsAdvertisementAvailable(AdvertisementsTypes advertisementsTypes) = 0;
  // True once a shown ad has ended as it should; false when none could be shown.
  virtual engine::Task<bool> TryShowAdvertisement(AdvertisementsTypes advertisementsTypes) = 0;
};

}  // namespace ragduel::services::advertisements
