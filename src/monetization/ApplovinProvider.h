#pragma once
// ApplovinProvider: the game's ad provider over a mediation SDK (on the desktop, HouseAdsSdk).
//
// Per ad kind (Interstitial, Rewarded), after the SDK reports it is initialized:
//   loading ─loaded→ ready ─TryShow→ showing ─hidden→ answer, load again
//                                           └─display failed→ answer false, load again
//   loading ─load failed→ idle (not retried until an ad of that kind ends or fails to show)
// Answers: a shown ad is true once hidden (a rewarded one whether or not its reward came); false
// when it fails to display or when a newer show of the same kind replaces it.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "monetization/IMediationSdk.h"
#include "services/advertisements/Advertisements.h"

namespace ragduel::monetization {

// Authored: the SDK key and the ad unit ids per platform.
struct ApplovinSettings {
  std::string sdkKey;
  std::string androidInterstitialUnitId;
  std::string androidRewardedUnitId;
  std::string iosInterstitialUnitId;
  std::string iosRewardedUnitId;
};

#ifdef __ANDROID__
inline constexpr bool RunningOnAndroid = true;
#else
inline constexpr bool RunningOnAndroid = false;
#endif

class ApplovinProvider final : public services::advertisements::IAdvertisementsProvider,
                               public services::advertisements::IAdvertisementsEventHandler {
 public:
  using AdvertisementsTypes = services::advertisements::AdvertisementsTypes;

  // `sdk` is shared with whatever shows its ads (the ad page); `android` picks the unit-id pair
  // (the Android pair on Android, the iOS pair elsewhere).
  ApplovinProvider(ApplovinSettings settings, std::shared_ptr<IMediationSdk> sdk, bool android = RunningOnAndroid);
  ~ApplovinProvider() override;  // removes its SDK subscriptions
  ApplovinProvider(const ApplovinProvider&) = delete;
  ApplovinProvider& operator=(const ApplovinProvider&) = delete;

  void Initialize() override;
  bool IsAdvertisementAvailable(AdvertisementsTypes advertisementsTypes) override;
  engine::Task<bool> TryShowAdvertisement(AdvertisementsTypes advertisementsTypes) override;
  services::advertisements::AdvertisementsEvents& Events() override { return _events; }

 private:
  // One ad kind: its unit id and the answer of the ad being shown.
  struct Slot {
    AdvertisementsTypes type;
    AdFormat format;
    std::string unitId;
    std::optional<engine::CompletionSource<bool>> completion = {};  // none when no ad is on show
  };

  Slot* SlotOf(AdvertisementsTypes advertisementsTypes);
  void OnSdkInitializedHandler();
  void Subscribe(Slot& slot);
  void Load(Slot& slot);
  void Resolve(Slot& slot, bool answer);

  std::string _sdkKey;
  std::string _androidInterstitialUnitId;
  std::string _androidRewardedUnitId;
  std::string _iosInterstitialUnitId;
  std::string _iosRewardedUnitId;
  bool _android;
  std::shared_ptr<IMediationSdk> _sdk;
  std::array<Slot, 2> _slots;  // Interstitial, Rewarded
  services::advertisements::AdvertisementsEvents _events;
  std::optional<engine::SubscriptionId> _sdkInitializedSubscription;
  struct SdkSubscription {
    engine::Event<const std::string&>* event;
    engine::SubscriptionId id;
  };
  std::vector<SdkSubscription> _sdkSubscriptions;
};

}  // namespace ragduel::monetization
