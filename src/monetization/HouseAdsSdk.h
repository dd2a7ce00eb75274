#pragma once
// HouseAdsSdk: the desktop stand-in for the ad-mediation SDK. It serves the game's own "house"
// ads, so the advertisement flow runs end to end without any vendor SDK.
//
// Timing is real time (engine::Time::Now(): the system clock in a window, the unscaled frame clock
// headless), because the game may slow or freeze its scaled time while an ad is on screen.
//
// One ad unit, from request to end:
//   LoadAd ─(loadSeconds)→ loaded (OnAdLoaded) | failed (OnAdLoadFailed: a forced failure or no fill)
//   ShowAd on a loaded unit ─(next frame)→ OnAdDisplayed, the ad is on screen; the unit is empty again
//   ShowAd otherwise (not loaded, another ad on screen, a forced failure) ─(next frame)→ OnAdDisplayFailed
//   on screen ─(adSeconds)→ [rewarded: OnAdReceivedReward] → OnAdHidden
//   on screen ─Close()→ OnAdHidden at the next frame (no reward)
// Before the SDK is initialized every load fails. An empty SDK key never initializes.
#include <memory>

#include "engine/core/Random.h"
#include "monetization/IMediationSdk.h"

namespace ragduel::monetization {

struct HouseAdsSettings {
  float initializeSeconds = 0.1f;  // real seconds until OnSdkInitialized
  float loadSeconds = 0.5f;        // real seconds a load takes before it answers
  float fillRate = 1.0f;           // chance in [0, 1] that a load gets an ad
  float adSeconds = 5.0f;          // real seconds an ad stays on screen unless closed
  int failLoads = 0;               // the next this many loads fail (tests)
  int failShows = 0;               // the next this many shows fail to display, using up the ad
  std::uint64_t seed = 0xADu;      // the fill draws' own generator: ads never move the game's
};

class HouseAdsSdk final : public IMediationSdk {
 public:
  explicit HouseAdsSdk(HouseAdsSettings settings = {});
  // Flows still waiting hold the shared state, not this object: they finish silently.
  ~HouseAdsSdk() override;

  void SetSdkKey(std::string_view sdkKey) override;
  void InitializeSdk() override;
  engine::Event<>& OnSdkInitialized() override;
  MediationAdCallbacks& Callbacks(AdFormat format) override;
  void LoadAd(AdFormat format, const std::string& unitId) override;
  bool IsAdReady(AdFormat format, const std::string& unitId) const override;
  void ShowAd(AdFormat format, const std::string& unitId) override;

  // What the full-screen ad page does: the player closes the ad early, or clicks it.
  void Close();
  void Click();
  bool IsShowing() const;
  bool IsInitialized() const;
  HouseAdsSettings& Settings();

  struct State;

 private:
  std::shared_ptr<State> _state;
};

}  // namespace ragduel::monetization
