/*
 * Builds the advertisement stack for tests, from the simulated SDK through the provider and the
 * service up to the game's manager, and keeps a text record of the events. Start() wires it, so a
 * test changes settings or unit ids before that call. Then it moves time on in 1/60 s frames, asks
 * the manager for ads, and compares answers and records.
 */
#pragma once
// A provider over the house-ads stand-in behind the advertisements service, with every event
// the service re-raises recorded as "<event> <kind>".
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "monetization/AdvertisementsManager.h"
#include "monetization/ApplovinProvider.h"
#include "monetization/HouseAdsSdk.h"
#include "services/advertisements/Advertisements.h"
#include "support/Fixtures.h"

namespace ragduel::monetization {

using services::advertisements::AdvertisementsEvents;
using services::advertisements::AdvertisementsService;
using services::advertisements::AdvertisementsTypes;

// Short but not zero where it matters: an ad is ready after about 0.1 s and runs for 1 s, so tests
// can look before, during and after.
inline HouseAdsSettings FastAds() {
  return HouseAdsSettings{.initializeSeconds = 0.0f, .loadSeconds = 0.1f, .adSeconds = 1.0f};
}

// The key is a parameter so that a test can pass an empty one.
inline ApplovinSettings HouseUnits(std::string sdkKey = "house-key") {
  return ApplovinSettings{.sdkKey = std::move(sdkKey),
                          .androidInterstitialUnitId = "interstitial-android",
                          .androidRewardedUnitId = "rewarded-android",
                          .iosInterstitialUnitId = "interstitial-ios",
                          .iosRewardedUnitId = "rewarded-ios"};
}

class AdsFixture : public testing::AppFixture {
 protected:
  void Start(HouseAdsSettings settings = FastAds(), ApplovinSettings units = HouseUnits()) {
    sdk = std::make_shared<HouseAdsSdk>(settings);
    provider = std::make_shared<ApplovinProvider>(std::move(units), sdk, /*android=*/false);
    service = std::make_unique<AdvertisementsService>(
        std::vector<std::shared_ptr<services::advertisements::IAdvertisementsProvider>>{provider});
    manager.Construct(*service);
    // Must follow the order of AdvertisementsEvents::All and have an entry for each of its
    // members, because the loop pairs them by index.
    const char* names[] = {"loaded", "load failed", "displayed", "display failed", "clicked", "hidden", "reward"};
    for (std::size_t i = 0; i < AdvertisementsEvents::All.size(); ++i) {
      (service->Events().*AdvertisementsEvents::All[i])
          .Subscribe([this, name = std::string(names[i])](AdvertisementsTypes type) {
            // Two kinds are told apart: what is not rewarded is recorded as interstitial.
            events.push_back(name + (type == AdvertisementsTypes::Rewarded ? " rewarded" : " interstitial"));
          });
    }
  }

  // Frames of 1/60 s until at least `seconds` of real time have passed.
  void Seconds(double seconds) { Tick(static_cast<int>(std::ceil(seconds * 60.0)) + 1); }

  std::shared_ptr<HouseAdsSdk> sdk;
  std::shared_ptr<ApplovinProvider> provider;
  std::unique_ptr<AdvertisementsService> service;
  AdvertisementsManager manager;
  // In the order raised; tests clear it to drop the events of the first loading.
  std::vector<std::string> events;
};

}  // namespace ragduel::monetization
