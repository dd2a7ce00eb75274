/*
 * Puts a page on screen while the SDK reports an ad as displayed, and takes it down when the ad is
 * hidden. Back and the page's own close only ask the SDK to close; the page is removed by the
 * OnAdHidden callback. Construct comes before Initialize, which uses the SDK at once.
 */
#include "monetization/HouseAdPage.h"

#include "ui/UiManager.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::monetization {

void HouseAdPage::Construct(std::shared_ptr<HouseAdsSdk> sdk, std::shared_ptr<ui::UiManager> uiManager) {
  _sdk = std::move(sdk);
  _uiManager = std::move(uiManager);
}

void HouseAdPage::Initialize() {
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    MediationAdCallbacks& callbacks = _sdk->Callbacks(format);
    callbacks.OnAdDisplayed.Subscribe([this](const std::string&) {
      _adOnScreen = true;
      ++_shows;
      Show().Forget();
    });
    callbacks.OnAdHidden.Subscribe([this](const std::string&) {
      _adOnScreen = false;
      Hide();
    });
  }
}

ui::RewardedAdScreen* HouseAdPage::Screen() const { return _screen.Get(); }

bool HouseAdPage::Back() {
  if (!_adOnScreen) return false;
  _sdk->Close();
  return true;
}

engine::Task<> HouseAdPage::Show() {
  // Remembers which show this page is for. If show 1 is hidden and show 2 starts before the first
  // page arrives, _adOnScreen is true again, but 1 no longer equals 2 and the late page is hidden.
  const std::uint64_t show = _shows;
  // The page goes over everything, the loading screen's layer included.
  auto page = co_await _uiManager->ShowUiElement<ui::RewardedAdScreen>(ui::UiManager::LoadingLayerOrder);
  if (!page) co_return;
  if (!_adOnScreen || show != _shows) {
    _uiManager->HideUiElement(page.get());
    co_return;
  }
  _screen = page.get();
  page->Begin(_sdk->Settings().adSeconds);
  _closedSubscription = page->OnClosed.Subscribe([this](bool) { _sdk->Close(); });
  if (ui::Button* poster = page->AdButton())
    _clickSubscription = poster->OnPointerClick().Subscribe([this] { _sdk->Click(); });
}

void HouseAdPage::Hide() {
  ui::RewardedAdScreen* page = _screen.Get();
  _screen = nullptr;
  // The ad can be hidden before its page has arrived; Show then finds _adOnScreen false and hides
  // the page itself.
  if (!page) return;
  page->OnClosed.Unsubscribe(_closedSubscription);
  if (ui::Button* poster = page->AdButton()) poster->OnPointerClick().Unsubscribe(_clickSubscription);
  _closedSubscription = _clickSubscription = 0;
  _uiManager->HideUiElement(page);
}

}  // namespace ragduel::monetization
