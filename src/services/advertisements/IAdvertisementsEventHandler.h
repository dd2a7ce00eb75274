#pragma once
#include <array>

#include "engine/core/Event.h"
#include "services/advertisements/AdvertisementsTypes.h"

namespace ragduel::services::advertisements {

// The seven ad events, each raised with the kind of ad, in this order.
struct AdvertisementsEvents {
  engine::Event<AdvertisementsTypes> OnAdvertisementLoadedSuccess;
  engine::Event<AdvertisementsTypes> OnAdvertisementLoadedFail;
  engine::Event<AdvertisementsTypes> OnAdvertisementDisplayedSuccess;
  engine::Event<AdvertisementsTypes> OnAdvertisementDisplayedFail;
  engine::Event<AdvertisementsTypes> OnAdvertisementClicked;
  engine::Event<AdvertisementsTypes> OnAdvertisementHidden;
  engine::Event<AdvertisementsTypes> OnAdvertisementReceivedReward;

  using Member = engine::Event<AdvertisementsTypes> AdvertisementsEvents::*;
  static constexpr std::array<Member, 7> All{
      &AdvertisementsEvents::OnAdvertisementLoadedSuccess,    &AdvertisementsEvents::OnAdvertisementLoadedFail,
      &AdvertisementsEvents::OnAdvertisementDisplayedSuccess, &AdvertisementsEvents::OnAdvertisementDisplayedFail,
      &AdvertisementsEvents::OnAdvertisementClicked,          &AdvertisementsEvents::OnAdvertisementHidden,
      &AdvertisementsEvents::OnAdvertisementReceivedReward};
};

// Something that raises the ad events (a provider, and the service that re-raises them).
class IAdvertisementsEventHandler {
 public:
  virtual ~IAdvertisementsEventHandler() = default;
  virtual AdvertisementsEvents& Events() = 0;
};

}  // namespace ragduel::services::advertisements
