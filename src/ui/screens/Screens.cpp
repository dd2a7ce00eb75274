/*
 * Holds the widgets of the game's screens and runs the little behaviour these views have of their
 * own. The setters store references that the header's getters hand on; the levels and ad screens
 * also listen to their close buttons while enabled. Those subscriptions are made in OnEnable,
 * dropped in OnDisable, and moved by SetControls when the button is replaced on a live screen. The
 * ad screen adds a countdown: Begin arms it, Update runs it down, and two events report its end
 * and the closing.
 */
#include "ui/screens/Screens.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::ui {

void LobbyScreen::SetButtons(Button* customization, Button* equipments, Button* fight, Button* cheatCoins) {
  _customizationButton = customization;
  _equipmentsButton = equipments;
  _fightButton = fight;
  _cheatCoinsButton = cheatCoins;
}

void LevelsScreen::SetControls(Button* previousPage, Button* nextPage, Button* hide,
                               std::vector<LevelButton*> levelButtons) {
  // A template is put together while its object is active: the close control may come after the
  // enabling that listens to it.
  auto* self = static_cast<AbstractScreen*>(this);
  // The old button is let go before its reference is overwritten, and just while the screen is
  // enabled, since OnEnable subscribes and OnDisable unsubscribes. On a disabled screen the next
  // OnEnable picks up the new button.
  if (Button* button = _hideButton.Get(); button && IsActiveAndEnabled())
    button->OnPointerClick().Unsubscribe(self, &AbstractScreen::Hide);
  if (hide && IsActiveAndEnabled()) hide->OnPointerClick().Subscribe(self, &AbstractScreen::Hide);
  _previousLevelsPageButton = previousPage;
  _nextLevelsPageButton = nextPage;
  _hideButton = hide;
  _levelButtons = std::move(levelButtons);
}

void LevelsScreen::SetBackground(engine::uikit::Image* background, engine::uikit::Text* locationName,
                                 std::map<std::string, std::shared_ptr<engine::render::Sprite>> backgroundSprites) {
  _backgroundImage = background;
  _locationNameText = locationName;
  _backgroundSprites = std::move(backgroundSprites);
}

void LevelsScreen::SetActivePreviousPageLevelsButton(bool value) {
  if (Button* button = _previousLevelsPageButton.Get()) button->SetActive(value);
}

void LevelsScreen::SetActiveNextPageLevelsButton(bool value) {
  if (Button* button = _nextLevelsPageButton.Get()) button->SetActive(value);
}

void LevelsScreen::SetLocationName(const std::string& value) {
  if (engine::uikit::Text* text = _locationNameText.Get()) text->SetText(value);
  // The displayed name doubles as the map's key, so it must match a key given to SetBackground
  // exactly, case included.
  auto found = _backgroundSprites.find(value);
  if (found == _backgroundSprites.end()) return;
  if (engine::uikit::Image* image = _backgroundImage.Get()) {
    image->SetSprite(found->second);
    // Shown as painted: the template keeps the image clear until a page has a picture.
    image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  }
}

void LevelsScreen::OnEnable() {
  AbstractScreen::OnEnable();
  if (Button* button = _hideButton.Get()) button->OnPointerClick().Subscribe(static_cast<AbstractScreen*>(this), &AbstractScreen::Hide);
}

void LevelsScreen::OnDisable() {
  // Names the same AbstractScreen pointer and method as the Subscribe calls, so that it matches
  // the subscription they made.
  if (Button* button = _hideButton.Get()) button->OnPointerClick().Unsubscribe(static_cast<AbstractScreen*>(this), &AbstractScreen::Hide);
  AbstractScreen::OnDisable();
}

void PauseScreen::SetButtons(Button* resume, Button* restart, Button* equipments, Button* quit) {
  _returnButton = resume;
  _restartButton = restart;
  _equipmentsButton = equipments;
  _quitButton = quit;
}

// Five parameters of one type: a swapped pair still compiles, and the order differs from the pause
// and defeat screens'.
void VictoryScreen::SetButtons(Button* reward, Button* quit, Button* equipments, Button* restart, Button* next) {
  _rewardButton = reward;
  _quitButton = quit;
  _equipmentsButton = equipments;
  _restartButton = restart;
  _nextButton = next;
}

void VictoryScreen::SetReward(engine::GameObject* rewardObject, engine::uikit::Text* rewardText) {
  _rewardObject = rewardObject;
  _rewardText = rewardText;
}

void VictoryScreen::OnDisable() {
  AbstractScreen::OnDisable();
  for (SwitchableUiElement* star : _starsSwitchableUiElements) star->Deactivate();
}

void DefeatScreen::SetButtons(Button* quit, Button* equipments, Button* restart) {
  _quitButton = quit;
  _equipmentsButton = equipments;
  _restartButton = restart;
}

void RewardedAdScreen::SetControls(Button* close, Button* ad, engine::uikit::Text* countdownText) {
  if (Button* button = _closeButton.Get(); button && IsActiveAndEnabled())
    button->OnPointerClick().Unsubscribe(this, &RewardedAdScreen::OnCloseClicked);
  if (close && IsActiveAndEnabled()) close->OnPointerClick().Subscribe(this, &RewardedAdScreen::OnCloseClicked);
  _closeButton = close;
  _adButton = ad;
  _countdownText = countdownText;
}

// Negative lengths count as zero. Begin(5) shows "Reward in 5" and leaves the rest to Update;
// Begin(0) shows "Reward earned" and raises OnFinished before it returns, so listeners must
// subscribe first.
void RewardedAdScreen::Begin(float seconds) {
  _remaining = std::max(seconds, 0.0f);
  _running = _remaining > 0.0f;
  ShowCountdown();
  if (!_running) OnFinished.Invoke();
}

void RewardedAdScreen::OnEnable() {
  AbstractScreen::OnEnable();
  if (Button* button = _closeButton.Get()) button->OnPointerClick().Subscribe(this, &RewardedAdScreen::OnCloseClicked);
}

void RewardedAdScreen::OnDisable() {
  if (Button* button = _closeButton.Get())
    button->OnPointerClick().Unsubscribe(this, &RewardedAdScreen::OnCloseClicked);
  // Stops the countdown but keeps _remaining: a page disabled with 3 seconds left still counts as
  // unfinished, and enabling it again needs a new Begin to go on.
  _running = false;
  AbstractScreen::OnDisable();
}

void RewardedAdScreen::Update() {
  AbstractScreen::Update();
  if (!_running) return;
  _remaining = std::max(_remaining - engine::Time::UnscaledDeltaTime(), 0.0f);
  ShowCountdown();
  if (_remaining <= 0.0f) {
    // Cleared before the event, so a listener that calls Begin again keeps its new countdown
    // running.
    _running = false;
    OnFinished.Invoke();
  }
}

void RewardedAdScreen::OnCloseClicked() { OnClosed.Invoke(Finished()); }

void RewardedAdScreen::ShowCountdown() {
  engine::uikit::Text* text = _countdownText.Get();
  if (!text) return;
  // Rounded up: 4.2 seconds left reads 5 and 0.3 reads 1, so "Reward in 0" does not appear.
  text->SetText(_remaining > 0.0f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(_remaining)))
                                  : std::string("Reward earned"));
}

}  // namespace ragduel::ui
