/*
 * Turns the mediation SDK's callbacks into the game's advertisement events and into a yes or no
 * answer for whoever asked for an ad. Initialize picks the unit ids and starts the SDK; its
 * initialized report then subscribes to and loads both slots. TryShowAdvertisement leaves a
 * pending completion in the slot, and the hidden or display-failed callback answers it through
 * Resolve and loads the next ad.
 */
#include "monetization/ApplovinProvider.h"

#include <utility>

#include "engine/core/Assert.h"

namespace ragduel::monetization {

using services::advertisements::AdvertisementsEvents;

ApplovinProvider::ApplovinProvider(ApplovinSettings settings, std::shared_ptr<IMediationSdk> sdk, bool android)
    : _sdkKey(std::move(settings.sdkKey)),
      _androidInterstitialUnitId(std::move(settings.androidInterstitialUnitId)),
      _androidRewardedUnitId(std::move(settings.androidRewardedUnitId)),
      _iosInterstitialUnitId(std::move(settings.iosInterstitialUnitId)),
      _iosRewardedUnitId(std::move(settings.iosRewardedUnitId)),
      _android(android),
      _sdk(std::move(sdk)),
      _slots{Slot{.type = AdvertisementsTypes::Interstitial, .format = AdFormat::Interstitial, .unitId = {}},
             Slot{.type = AdvertisementsTypes::Rewarded, .format = AdFormat::Rewarded, .unitId = {}}} {
  RAGDUEL_ASSERT(_sdk, "ApplovinProvider needs a mediation SDK");
}

// The SDK is shared and may outlive this object, while the handlers capture this and its slots, so
// they have to be removed here.
ApplovinProvider::~ApplovinProvider() {
  if (_sdkInitializedSubscription) _sdk->OnSdkInitialized().Unsubscribe(*_sdkInitializedSubscription);
  for (const auto& subscription : _sdkSubscriptions) subscription.event->Unsubscribe(subscription.id);
}

void ApplovinProvider::Initialize() {
  // Ids and subscription are in place before InitializeSdk, because an SDK that reports back
  // within that call would otherwise go unheard or find no ids to load.
  _slots[0].unitId = _android ? _androidInterstitialUnitId : _iosInterstitialUnitId;
  _slots[1].unitId = _android ? _androidRewardedUnitId : _iosRewardedUnitId;
  if (!_sdkInitializedSubscription)
    _sdkInitializedSubscription = _sdk->OnSdkInitialized().Subscribe([this] { OnSdkInitializedHandler(); });
  _sdk->SetSdkKey(_sdkKey);
  _sdk->InitializeSdk();
}

void ApplovinProvider::OnSdkInitializedHandler() {
  if (!_sdkSubscriptions.empty()) return;  // a second report changes nothing
  // Each slot is subscribed before it is loaded, so that even an immediate load result is heard.
  for (auto& slot : _slots) {
    Subscribe(slot);
    Load(slot);
  }
}

// The handlers keep a reference to the slot, which stays valid because _slots is a fixed array
// inside an object that cannot be copied.
void ApplovinProvider::Subscribe(Slot& slot) {
  auto& callbacks = _sdk->Callbacks(slot.format);
  auto forward = [this, &slot](engine::Event<const std::string&>& callback, AdvertisementsEvents::Member event) {
    auto id = callback.Subscribe([this, &slot, event](const std::string&) { (_events.*event).Invoke(slot.type); });
    _sdkSubscriptions.push_back({&callback, id});
  };
  // Loaded, load failed and clicked only raise their event: a failed load is not retried.
  forward(callbacks.OnAdLoaded, &AdvertisementsEvents::OnAdvertisementLoadedSuccess);
  forward(callbacks.OnAdLoadFailed, &AdvertisementsEvents::OnAdvertisementLoadedFail);
  forward(callbacks.OnAdDisplayed, &AdvertisementsEvents::OnAdvertisementDisplayedSuccess);
  forward(callbacks.OnAdClicked, &AdvertisementsEvents::OnAdvertisementClicked);
  auto track = [this](engine::Event<const std::string&>& callback, std::function<void(const std::string&)> handler) {
    _sdkSubscriptions.push_back({&callback, callback.Subscribe(std::move(handler))});
  };
  track(callbacks.OnAdDisplayFailed, [this, &slot](const std::string&) {
    // The waiting caller gets its answer first, then listeners get the event, and only then does
    // the next load begin.
    Resolve(slot, false);
    _events.OnAdvertisementDisplayedFail.Invoke(slot.type);
    Load(slot);
  });
  track(callbacks.OnAdHidden, [this, &slot](const std::string&) {
    // A shown ad that closes answers yes; for a rewarded one, whether or not the reward came.
    Resolve(slot, true);
    _events.OnAdvertisementHidden.Invoke(slot.type);
    Load(slot);
  });
  if (slot.format == AdFormat::Rewarded) {
    // The reward only raises its event; the pending answer waits until the ad is hidden.
    track(callbacks.OnAdReceivedReward, [this, &slot](const std::string&) {
      _events.OnAdvertisementReceivedReward.Invoke(slot.type);
    });
  }
}

void ApplovinProvider::Load(Slot& slot) {
  if (!slot.unitId.empty()) _sdk->LoadAd(slot.format, slot.unitId);
}

// Does nothing when no answer is pending. The completion is moved out first because the resumed
// caller may show another ad and fill the slot again, which a later reset would wipe.
void ApplovinProvider::Resolve(Slot& slot, bool answer) {
  if (!slot.completion) return;
  auto completion = std::move(*slot.completion);
  slot.completion.reset();
  completion.TrySetResult(answer);  // resumes the awaiter now: the slot is already cleared
}

// Null for a value outside the two kinds; IsAdvertisementAvailable turns that into false, so
// TryShowAdvertisement dereferences only a real slot.
ApplovinProvider::Slot* ApplovinProvider::SlotOf(AdvertisementsTypes advertisementsTypes) {
  switch (advertisementsTypes) {
    case AdvertisementsTypes::Interstitial:
      return &_slots[0];
    case AdvertisementsTypes::Rewarded:
      return &_slots[1];
  }
  return nullptr;
}

bool ApplovinProvider::IsAdvertisementAvailable(AdvertisementsTypes advertisementsTypes) {
  auto* slot = SlotOf(advertisementsTypes);
  return slot && !slot->unitId.empty() && _sdk->IsAdReady(slot->format, slot->unitId);
}

engine::Task<bool> ApplovinProvider::TryShowAdvertisement(AdvertisementsTypes advertisementsTypes) {
  if (!IsAdvertisementAvailable(advertisementsTypes)) return engine::FromResult(false);
  auto& slot = *SlotOf(advertisementsTypes);
  Resolve(slot, false);  // a replaced answer is told no rather than left waiting for ever
  slot.completion.emplace();
  // Taken before ShowAd, since a display failure reported within that call clears the completion.
  auto answer = slot.completion->GetTask();
  _sdk->ShowAd(slot.format, slot.unitId);
  return answer;
}

}  // namespace ragduel::monetization
