#pragma once
// HouseAdPage: the desktop house ad on screen. While the stand-in SDK shows an ad (displayed ->
// hidden) the RewardedAdScreen covers the game with its countdown (the ad's own seconds); its close
// control closes the ad early (the SDK then hides it at the next frame), a tap on the poster counts
// as an ad click. Back() (Escape, the gamepad's Start) closes it as the close control does.
// One page at a time; an ad hidden before its page has arrived puts the page away on arrival.
// An entry point of the game scope; the SDK and the UI manager are shared instances of that scope.
#include <cstdint>
#include <memory>

#include "engine/core/Core.h"
#include "monetization/HouseAdsSdk.h"

namespace ragduel::ui {
class RewardedAdScreen;
class UiManager;
}  // namespace ragduel::ui

namespace ragduel::monetization {

class HouseAdPage {
 public:
  void Construct(std::shared_ptr<HouseAdsSdk> sdk, std::shared_ptr<ui::UiManager> uiManager);
  void Initialize();

  // True while the page is up: Back() then closed the ad.
  bool Back();
  ui::RewardedAdScreen* Screen() const;

 private:
  engine::Task<> Show();
  void Hide();

  std::shared_ptr<HouseAdsSdk> _sdk;
  std::shared_ptr<ui::UiManager> _uiManager;
  engine::Ref<ui::RewardedAdScreen> _screen;
  engine::SubscriptionId _closedSubscription = 0, _clickSubscription = 0;
  std::uint64_t _shows = 0;  // ads displayed so far; a page belongs to one
  bool _adOnScreen = false;
};

}  // namespace ragduel::monetization
