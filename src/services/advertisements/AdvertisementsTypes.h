#pragma once
namespace ragduel::services::advertisements {

// The kinds of full-screen ads. Values are fixed (they may be stored or sent); anything else that
// reaches a provider counts as an unknown kind and is never available.
enum class AdvertisementsTypes { Interstitial = 0, Rewarded = 1 };

}  // namespace ragduel::services::advertisements
