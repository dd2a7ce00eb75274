#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace ragduel::monetization {

enum class AdFormat { Interstitial, Rewarded };

// The per-format callbacks of a mediation SDK, each with the ad unit id. OnAdReceivedReward is
// raised for rewarded ads only. Every callback is raised on the main thread at a frame update.
struct MediationAdCallbacks {
  engine::Event<const std::string&> OnAdLoaded;
  engine::Event<const std::string&> OnAdLoadFailed;
  engine::Event<const std::string&> OnAdDisplayed;
  engine::Event<const std::string&> OnAdDisplayFailed;
  engine::Event<const std::string&> OnAdClicked;
  engine::Event<const std::string&> OnAdHidden;
  engine::Event<const std::string&> OnAdReceivedReward;
};

// The operations of an ad-mediation SDK that a provider uses: a key, initialization with a
// callback, and per format: load by unit id, is-ready, show (no placement, no custom data).
class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;
  virtual void SetSdkKey(std::string_view sdkKey) = 0;
  // Answers through OnSdkInitialized, at a later frame update.
  virtual void InitializeSdk() = 0;
  virtual engine::Event<>& OnSdkInitialized() = 0;
  virtual MediationAdCallbacks& Callbacks(AdFormat format) = 0;
  virtual void LoadAd(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& unitId) const = 0;
  virtual void ShowAd(AdFormat format, const std::string& unitId) = 0;
};

}  // namespace ragduel::monetization
