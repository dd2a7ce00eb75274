#pragma once
// The game's screens. Each holds the controls and display widgets of one view and hands them to
// the controller that owns the view; the controllers subscribe to the buttons' OnPointerClick and
// fill the widgets. A screen's own logic is only about its view: which control is shown, the
// location page's name and background, the stars' starting look.
//   LobbyScreen       customization, equipment, fight, and the developer's coins button
//   LevelsScreen      a page of level buttons with its location; previous/next page; close
//   PauseScreen       resume, restart, equipment, quit to the lobby, exit the game
//   VictoryScreen     stars won, the reward panel, reward-by-ad, next, restart, equipment, quit.
//                     Disabling it switches every star off, so a reused screen starts with none.
//   DefeatScreen      restart, equipment, quit
//   RewardedAdScreen  the desktop house ad: a full page with a countdown and a close control
// Screens that close by themselves (the levels page) call Hide() from their close button: the
// hide animation runs and the owner hears OnHide at its end.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "ui/AbstractScreen.h"
#include "ui/UiElementTypes.h"

namespace ragduel::engine::uikit {
class Image;
class Text;
}  // namespace ragduel::engine::uikit

namespace ragduel::ui {

class Button;
class LevelButton;
class SwitchableUiElement;

class LobbyScreen final : public AbstractScreen {
 public:
  Button* CustomizationButton() const { return _customizationButton.Get(); }
  Button* EquipmentsButton() const { return _equipmentsButton.Get(); }
  Button* FightButton() const { return _fightButton.Get(); }
  Button* CheatCoinsButton() const { return _cheatCoinsButton.Get(); }
  void SetButtons(Button* customization, Button* equipments, Button* fight, Button* cheatCoins);

 private:
  engine::Ref<Button> _customizationButton, _equipmentsButton, _fightButton, _cheatCoinsButton;
};

class LevelsScreen final : public AbstractScreen {
 public:
  Button* PreviousLevelsPageButton() const { return _previousLevelsPageButton.Get(); }
  Button* NextLevelsPageButton() const { return _nextLevelsPageButton.Get(); }
  Button* HideButton() const { return _hideButton.Get(); }
  const std::vector<LevelButton*>& LevelButtons() const { return _levelButtons; }

  void SetControls(Button* previousPage, Button* nextPage, Button* hide, std::vector<LevelButton*> levelButtons);
  void SetBackground(engine::uikit::Image* background, engine::uikit::Text* locationName,
                     std::map<std::string, std::shared_ptr<engine::render::Sprite>> backgroundSprites);

  void SetActivePreviousPageLevelsButton(bool value);
  void SetActiveNextPageLevelsButton(bool value);
  // The location's name; its background when one is authored for it (else the current one stays).
  void SetLocationName(const std::string& value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::uikit::Image> _backgroundImage;
  engine::Ref<engine::uikit::Text> _locationNameText;
  engine::Ref<Button> _previousLevelsPageButton, _nextLevelsPageButton, _hideButton;
  std::vector<LevelButton*> _levelButtons;  // children of the screen: they live as long as it does
  std::map<std::string, std::shared_ptr<engine::render::Sprite>> _backgroundSprites;
};

class PauseScreen final : public AbstractScreen {
 public:
  Button* ReturnButton() const { return _returnButton.Get(); }
  Button* RestartButton() const { return _restartButton.Get(); }
  Button* EquipmentsButton() const { return _equipmentsButton.Get(); }
  Button* QuitButton() const { return _quitButton.Get(); }
  // Ends the program (a desktop game's "Exit"); may be none.
  Button* ExitButton() const { return _exitButton.Get(); }
  void SetButtons(Button* resume, Button* restart, Button* equipments, Button* quit);
  void SetExitButton(Button* exit) { _exitButton = exit; }

 private:
  engine::Ref<Button> _returnButton, _restartButton, _equipmentsButton, _quitButton, _exitButton;
};

class VictoryScreen final : public AbstractScreen {
 public:
  Button* RewardButton() const { return _rewardButton.Get(); }
  Button* QuitButton() const { return _quitButton.Get(); }
  Button* EquipmentsButton() const { return _equipmentsButton.Get(); }
  Button* RestartButton() const { return _restartButton.Get(); }
  Button* NextButton() const { return _nextButton.Get(); }
  const std::vector<SwitchableUiElement*>& StarsSwitchableUiElements() const { return _starsSwitchableUiElements; }
  engine::GameObject* RewardObject() const { return _rewardObject.Get(); }
  engine::uikit::Text* RewardText() const { return _rewardText.Get(); }

  void SetButtons(Button* reward, Button* quit, Button* equipments, Button* restart, Button* next);
  void SetStars(std::vector<SwitchableUiElement*> stars) { _starsSwitchableUiElements = std::move(stars); }
  void SetReward(engine::GameObject* rewardObject, engine::uikit::Text* rewardText);

 protected:
  void OnDisable() override;

 private:
  engine::Ref<Button> _rewardButton, _quitButton, _equipmentsButton, _restartButton, _nextButton;
  std::vector<SwitchableUiElement*> _starsSwitchableUiElements;  // children of the screen
  engine::Ref<engine::GameObject> _rewardObject;
  engine::Ref<engine::uikit::Text> _rewardText;
};

class DefeatScreen final : public AbstractScreen {
 public:
  Button* QuitButton() const { return _quitButton.Get(); }
  Button* EquipmentsButton() const { return _equipmentsButton.Get(); }
  Button* RestartButton() const { return _restartButton.Get(); }
  void SetButtons(Button* quit, Button* equipments, Button* restart);

 private:
  engine::Ref<Button> _quitButton, _equipmentsButton, _restartButton;
};

// The house ad's page. Begin(seconds) starts its countdown on the unscaled clock ("Reward in 5",
// then "Reward earned"); the close control is there from the start. Closing raises OnClosed with
// whether the countdown had run out; a reward counts either way (the player sat through the ad
// as long as they chose to). Finishing the countdown raises OnFinished once.
class RewardedAdScreen final : public AbstractScreen {
 public:
  Button* CloseButton() const { return _closeButton.Get(); }
  Button* AdButton() const { return _adButton.Get(); }
  void SetControls(Button* close, Button* ad, engine::uikit::Text* countdownText);

  void Begin(float seconds);
  float RemainingSeconds() const { return _remaining; }
  bool Finished() const { return _remaining <= 0.0f; }

  engine::Event<bool> OnClosed;
  engine::Event<> OnFinished;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnCloseClicked();
  void ShowCountdown();

  engine::Ref<Button> _closeButton, _adButton;
  engine::Ref<engine::uikit::Text> _countdownText;
  float _remaining = 0.0f;
  bool _running = false;
};

RAGDUEL_REGISTER_UI_ELEMENT(LobbyScreen);
RAGDUEL_REGISTER_UI_ELEMENT(LevelsScreen);
RAGDUEL_REGISTER_UI_ELEMENT(PauseScreen);
RAGDUEL_REGISTER_UI_ELEMENT(VictoryScreen);
RAGDUEL_REGISTER_UI_ELEMENT(DefeatScreen);
RAGDUEL_REGISTER_UI_ELEMENT(RewardedAdScreen);

}  // namespace ragduel::ui
