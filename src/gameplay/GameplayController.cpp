/*
 * Runs one fight from its setup to the load of the next scene. Begin copies the level onto the two
 * bodies, watches their health and opens the fight after a delay; health reaching zero starts
 * Victory or Defeat, which stop the fight, show a result screen and wire its buttons. The flag
 * _isActive admits one outcome and gates pausing. The flows are coroutines, so they check after
 * waits whether the controller or its screen is gone. Navigation goes through Pause(false), which
 * closes the screens, restores normal time and, by raising _pauseGeneration, turns away screens
 * still being shown.
 */
#include "gameplay/GameplayController.h"

#include <string>

#include "attributes/Tags.h"
#include "economy/InventoryManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "equipment/EquipmentsManager.h"
#include "levels/LevelAttributes.h"
#include "levels/LevelsManager.h"
#include "levels/ProgressionManager.h"
#include "loading/LoadingManager.h"
#include "monetization/AdvertisementsManager.h"
#include "monetization/AnalyticsManager.h"
#include "ui/UiManager.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::gameplay {

namespace {

using namespace engine;

// Level events count the level itself and one loop.
constexpr std::int64_t LevelLoop = 1;

constexpr float SlowMotionTimeScale = 0.25f;
constexpr float SlowMotionSeconds = 0.5f;  // scaled: 2 s of real time
// Counted at normal speed after the slow motion, so the result screen is requested about 2 + 1.5 =
// 3.5 s of real time after the fight ends.
constexpr float BeforeResultSeconds = 1.5f;
constexpr float BeforeStarsSeconds = 0.5f;
constexpr float PerStarSeconds = 0.5f;

std::shared_ptr<attributes::HealthAttribute> HealthOf(attributes::Body* body) {
  return body ? body->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>() : nullptr;
}

std::string NameOf(const std::shared_ptr<const levels::LevelData>& level) {
  return level ? level->Name() : std::string();
}

// A level's group, sharing the level's ownership; none without a level.
std::shared_ptr<const levels::LoadingData> LoadingDataOf(const std::shared_ptr<const levels::LevelData>& level) {
  return level ? std::shared_ptr<const levels::LoadingData>(level, &level->LoadingData()) : nullptr;
}

}  // namespace

// A null button is skipped, so a screen may lack any of the buttons wired to it.
void GameplayController::Subscriptions::Add(ui::Button* button, std::function<void()> callback) {
  if (!button) return;
  entries.emplace_back(Ref<ui::Button>(button), button->OnPointerClick().Subscribe(std::move(callback)));
}

// Buttons destroyed in the meantime are passed over through their Ref. Emptying the list makes a
// second call harmless.
void GameplayController::Subscriptions::Clear() {
  for (auto& [button, id] : entries)
    if (ui::Button* target = button.Get()) target->OnPointerClick().Unsubscribe(id);
  entries.clear();
}

GameplayController::GameplayController(GameplayControllerDef def)
    : _playerAttributable(def.playerAttributable),
      _enemyAttributable(def.enemyAttributable),
      _playerHandlers(std::move(def.playerHandlers)),
      _enemyHandlers(std::move(def.enemyHandlers)),
      _pauseButton(def.pauseButton),
      _gameObjects(std::move(def.gameObjects)),
      _backgroundAudioPlayer(def.backgroundAudioPlayer),
      _screenClosingAudioPlayer(def.screenClosingAudioPlayer),
      _victoryAudioPlayer(def.victoryAudioPlayer),
      _defeatAudioPlayer(def.defeatAudioPlayer),
      _starReceivingPlayer(def.starReceivingPlayer),
      _initDelay(def.initDelay),
      _lobbyLoadingData(std::move(def.lobbyLoadingData)) {}

void GameplayController::Construct(std::shared_ptr<ui::UiManager> uiManager,
                                   std::shared_ptr<loading::LoadingManager> loadingManager,
                                   std::shared_ptr<economy::InventoryManager> inventoryManager,
                                   std::shared_ptr<levels::LevelsManager> levelsManager,
                                   std::shared_ptr<levels::ProgressionManager> progressionManager,
                                   std::shared_ptr<equipment::EquipmentsManager> equipmentsManager,
                                   std::shared_ptr<monetization::AdvertisementsManager> advertisementsManager,
                                   std::shared_ptr<monetization::AnalyticsManager> analyticsManager) {
  _uiManager = std::move(uiManager);
  _loadingManager = std::move(loadingManager);
  _inventoryManager = std::move(inventoryManager);
  _levelsManager = std::move(levelsManager);
  _progressionManager = std::move(progressionManager);
  _equipmentsManager = std::move(equipmentsManager);
  _advertisementsManager = std::move(advertisementsManager);
  _analyticsManager = std::move(analyticsManager);
}

// The cast order decides the borders. 70 of 100 gives 2 stars, because the float nearest 0.7 is
// about 0.69999999 and falls below the double 0.7; 71 of 100 gives 3. 30 of 100 widens to about
// 0.30000001 and reaches 2. For 0 of 0 the fraction is not a number, every comparison fails and
// the result is 0.
std::int32_t GameplayController::GetStarsCount(float value, float maxValue) {
  const float fraction = value / maxValue;  // single precision, as the design scores it
  const double widened = fraction;
  if (widened >= 0.7) return 3;
  if (widened >= 0.3) return 2;
  if (widened > 0.0) return 1;
  return 0;
}

ui::PauseScreen* GameplayController::PauseScreenShown() const { return _pauseScreen.Get(); }
ui::VictoryScreen* GameplayController::VictoryScreenShown() const { return _victoryScreen.Get(); }
ui::DefeatScreen* GameplayController::DefeatScreenShown() const { return _defeatScreen.Get(); }

void GameplayController::OnEnable() {
  if (ui::Button* button = _pauseButton.Get())
    _pauseButtonSubscription = button->OnPointerClick().Subscribe([this] { Pause(true).Forget(); });
}

void GameplayController::OnDisable() {
  if (ui::Button* button = _pauseButton.Get(); button && _pauseButtonSubscription)
    button->OnPointerClick().Unsubscribe(_pauseButtonSubscription);
  // Zero marks the button as not subscribed, so a repeated disable does not unsubscribe an old id.
  _pauseButtonSubscription = 0;
}

// Left without a navigation (the scene unloaded under it): no screen of this fight stays up and
// the game does not stay frozen.
void GameplayController::OnDestroy() {
  // The health callbacks capture this, and the attributes are shared objects that may outlive the
  // controller.
  UnsubscribeHealth();
  if (_pauseScreen || _victoryScreen || _defeatScreen) Pause(false).Forget();
}

void GameplayController::Start() {
  // The fight is set up once, even if Start is called again.
  if (_started) return;
  _started = true;
  Begin().Forget();
}

Task<> GameplayController::Begin() {
  const auto level = _levelsManager ? _levelsManager->GetCurrentLevelData() : nullptr;
  attributes::Body* player = _playerAttributable.Get();
  attributes::Body* enemy = _enemyAttributable.Get();
  // Copied before the health subscriptions below, so nothing the copy writes can reach the health
  // handlers.
  if (level && player && enemy) levels::CopyLevelAttributes(*level, *player, *enemy);
  _playerHealthAttribute = HealthOf(player);
  _enemyHealthAttribute = HealthOf(enemy);
  if (_playerHealthAttribute)
    _playerHealthSubscription =
        _playerHealthAttribute->OnValueChanged.Subscribe([this](float value) { OnPlayerHealthValueChanged(value); });
  if (_enemyHealthAttribute)
    _enemyHealthSubscription =
        _enemyHealthAttribute->OnValueChanged.Subscribe([this](float value) { OnEnemyHealthValueChanged(value); });

  co_await Delay(_initDelay);
  // The scene may have been left during the delay; the handlers must not be switched on then.
  if (IsDestroyed()) co_return;
  SwitchHandlers(true);
  // Until this point Victory, Defeat and Pause(true) return at once, although the health
  // subscriptions already exist.
  _isActive = true;
  if (level && _analyticsManager) {
    const std::int32_t current = _levelsManager->CurrentLevel();
    _analyticsManager->StartLevel(current, level->Name(), current, LevelLoop);
  }
}

void GameplayController::OnPlayerHealthValueChanged(float value) {
  // Not a test for exactly zero, because a blow may take the health below it.
  if (value <= 0.0f) Defeat().Forget();
}

void GameplayController::OnEnemyHealthValueChanged(float value) {
  if (value <= 0.0f) Victory().Forget();
}

// Can be called repeatedly: the ids are zeroed, so the call from OnDestroy does nothing after an
// outcome has already unsubscribed.
void GameplayController::UnsubscribeHealth() {
  if (_playerHealthAttribute && _playerHealthSubscription)
    _playerHealthAttribute->OnValueChanged.Unsubscribe(_playerHealthSubscription);
  if (_enemyHealthAttribute && _enemyHealthSubscription)
    _enemyHealthAttribute->OnValueChanged.Unsubscribe(_enemyHealthSubscription);
  _playerHealthSubscription = _enemyHealthSubscription = 0;
}

// Switches the handlers of both fighters together and skips those already destroyed.
void GameplayController::SwitchHandlers(bool on) {
  for (const Handlers* list : {&_playerHandlers, &_enemyHandlers})
    for (const auto& handler : *list)
      if (attributes::handlers::AbstractHandler* target = handler.Get()) on ? target->Activate() : target->Deactivate();
}

void GameplayController::Play(const Ref<audio::AudioPlayer>& player) {
  if (audio::AudioPlayer* target = player.Get()) target->Play().Forget();
}

// Shared by both outcomes. The result is false when the controller was destroyed during the waits,
// and the caller must then stop. The sound is taken by value so the coroutine keeps its own copy
// across the waits.
Task<bool> GameplayController::EndOfFight(Ref<audio::AudioPlayer> resultSound) {
  SwitchHandlers(false);
  for (const auto& object : _gameObjects)
    if (GameObject* target = object.Get()) target->SetActive(false);
  if (audio::AudioPlayer* music = _backgroundAudioPlayer.Get()) music->Stop().Forget();
  Play(resultSound);
  Time::SetTimeScale(SlowMotionTimeScale);
  co_await Delay(SlowMotionSeconds);
  // Normal time comes back whatever became of the scene: nothing else would restore it.
  Time::SetTimeScale(1.0f);
  // Tested only after the time scale is restored, so leaving during the slow motion does not keep
  // the game slow.
  if (IsDestroyed()) co_return false;
  co_await Delay(BeforeResultSeconds);
  co_return !IsDestroyed();
}

// Shows a screen and returns it, or null if it is no longer wanted. The generation is noted before
// the wait: if it was 4 at the request and a Pause(false) made it 5 meanwhile, the screen is
// hidden again.
template <class T>
Task<std::shared_ptr<T>> GameplayController::ShowScreen() {
  const std::uint64_t generation = _pauseGeneration;
  auto shown = co_await _uiManager->ShowUiElement<T>();
  // Left, or resumed, while the screen was on its way: put it away again.
  if (shown && (IsDestroyed() || generation != _pauseGeneration)) {
    _uiManager->HideUiElement(shown.get());
    co_return nullptr;
  }
  co_return shown;
}

Task<> GameplayController::Victory() {
  if (!_isActive) co_return;
  // Cleared before the first wait, so the other outcome, a second zero-health event or a pause
  // cannot start while this flow is suspended.
  _isActive = false;
  UnsubscribeHealth();
  // Level, number and old stars are read before IncreaseLevel below, because the reward needs the
  // earlier result and the analytics event must name the level just fought.
  const std::int32_t levelNumber = _levelsManager->CurrentLevel();
  const auto level = _levelsManager->GetCurrentLevelData();
  const auto parameters = _levelsManager->GetLevelParameters(levelNumber);
  const std::int32_t oldStars = parameters ? parameters->StarsCount() : 0;
  // Stars come from the share of health the player has left; without a health attribute there are
  // none.
  const std::int32_t newStars =
      _playerHealthAttribute ? GetStarsCount(_playerHealthAttribute->Value(), _playerHealthAttribute->MaxValue()) : 0;
  // Coins are paid only for beating the earlier result, and then for the full new count, not the
  // difference: going from 1 star to 3 pays 3 * CoinsPerStar, going from 3 to 2 pays nothing.
  if (newStars > oldStars) {
    _currentRewardAmount = newStars * CoinsPerStar;
    _inventoryManager->AddItem(CoinsItemId, _currentRewardAmount);
  }
  // Progress and coins are recorded before the waits, so leaving during the slow motion does not
  // lose them.
  _levelsManager->IncreaseLevel(newStars);
  _progressionManager->IncreaseLevel();
  _analyticsManager->FinishLevel(levelNumber, NameOf(level), levelNumber, LevelLoop, "win");
  if (!co_await EndOfFight(_victoryAudioPlayer)) co_return;

  auto shown = co_await ShowScreen<ui::VictoryScreen>();
  if (!shown) co_return;
  Ref<ui::VictoryScreen> screen(shown.get());
  _victoryScreen = screen;
  _victoryButtons.Add(shown->RewardButton(), [this] { Reward().Forget(); });
  _victoryButtons.Add(shown->QuitButton(), [this] { Quit(); });
  _victoryButtons.Add(shown->EquipmentsButton(), [this] { Equipments(); });
  _victoryButtons.Add(shown->RestartButton(), [this] { VictoryRestart(); });
  _victoryButtons.Add(shown->NextButton(), [this] { Next(); });
  if (GameObject* reward = shown->RewardObject()) reward->SetActive(newStars > oldStars);
  // Reward switches this button off after paying, so it is switched on here in case the same
  // screen object is shown again.
  if (ui::Button* button = shown->RewardButton()) button->GetGameObject().SetActive(true);
  if (uikit::Text* text = shown->RewardText()) text->SetText(std::to_string(_currentRewardAmount));
  // Gives up the shared pointer so this flow does not keep the screen alive during the waits; from
  // here on the Ref tells whether it still exists.
  shown.reset();

  co_await Delay(BeforeStarsSeconds);
  // Stars are shown on the screen this flow put up, while it is still this controller's.
  auto current = [this, &screen] { return !IsDestroyed() && screen && _victoryScreen == screen; };
  if (!current()) co_return;
  const auto stars = screen->StarsSwitchableUiElements();
  // With 2 stars and three elements, the first two light up with a sound and a 0.5 s wait each,
  // and the third is deactivated without a wait.
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (static_cast<std::int32_t>(i) < newStars) {
      stars[i]->Activate();
      Play(_starReceivingPlayer);
      co_await Delay(PerStarSeconds);
      // A button pressed during the wait closes the screen and clears _victoryScreen, so the loop
      // stops before touching its elements again.
      if (!current()) co_return;
    } else {
      stars[i]->Deactivate();
    }
  }
}

// Follows the same course as Victory but pays nothing and does not advance the level, so Restart
// loads the level just lost.
Task<> GameplayController::Defeat() {
  if (!_isActive) co_return;
  _isActive = false;
  UnsubscribeHealth();
  const std::int32_t levelNumber = _levelsManager->CurrentLevel();
  _analyticsManager->FinishLevel(levelNumber, NameOf(_levelsManager->GetCurrentLevelData()), levelNumber, LevelLoop,
                                 "lose");
  if (!co_await EndOfFight(_defeatAudioPlayer)) co_return;

  auto shown = co_await ShowScreen<ui::DefeatScreen>();
  if (!shown) co_return;
  _defeatScreen = Ref<ui::DefeatScreen>(shown.get());
  _defeatButtons.Add(shown->QuitButton(), [this] { Quit(); });
  _defeatButtons.Add(shown->EquipmentsButton(), [this] { Equipments(); });
  _defeatButtons.Add(shown->RestartButton(), [this] { Restart(); });
}

// True freezes time and brings up the pause screen; false closes whichever of the three screens is
// up and is also the first step of each navigation method.
Task<> GameplayController::Pause(bool value) {
  if (value) {
    // _pauseShowing covers the time when the screen is requested but _pauseScreen is still empty;
    // without it a second press would request another screen.
    if (!_isActive || _pauseScreen || _pauseShowing) co_return;
    // Time stops before the screen arrives, so the fight does not run on while it is being shown.
    Time::SetTimeScale(0.0f);
    _pauseShowing = true;
    auto shown = co_await ShowScreen<ui::PauseScreen>();
    _pauseShowing = false;
    if (!shown) co_return;
    _pauseScreen = Ref<ui::PauseScreen>(shown.get());
    _pauseButtons.Add(shown->ReturnButton(), [this] { Pause(false).Forget(); });
    _pauseButtons.Add(shown->RestartButton(), [this] { Restart(); });
    _pauseButtons.Add(shown->EquipmentsButton(), [this] { Equipments(); });
    _pauseButtons.Add(shown->QuitButton(), [this] { Quit(); });
    _pauseButtons.Add(shown->ExitButton(), [] { Application::Current().RequestQuit(); });
    co_return;
  }
  // Raised even when no screen is up, so that a ShowScreen still waiting sees the change and hides
  // its screen.
  ++_pauseGeneration;
  if (ui::PauseScreen* screen = _pauseScreen.Get()) {
    // Unsubscribed before hiding, so a screen object shown again does not carry callbacks from
    // this round.
    _pauseButtons.Clear();
    _uiManager->HideUiElement(screen);
    Play(_screenClosingAudioPlayer);
  }
  if (ui::VictoryScreen* screen = _victoryScreen.Get()) {
    _victoryButtons.Clear();
    _uiManager->HideUiElement(screen);
  }
  if (ui::DefeatScreen* screen = _defeatScreen.Get()) {
    _defeatButtons.Clear();
    _uiManager->HideUiElement(screen);
  }
  // Emptied so that Back, a new pause and the star sequence see that no screen is up.
  _pauseScreen = nullptr;
  _victoryScreen = nullptr;
  _defeatScreen = nullptr;
  Time::SetTimeScale(1.0f);
}

// Resumes when paused and pauses during a fight. On a result screen or before the fight has opened
// neither condition holds, and nothing happens.
void GameplayController::Back() {
  if (_pauseScreen) {
    Pause(false).Forget();
  } else if (_isActive) {
    Pause(true).Forget();
  }
}

Task<> GameplayController::Reward() {
  // Keeps a second press from starting another advertisement while one is running.
  if (_rewardShowing) co_return;
  _rewardShowing = true;
  const bool watched = co_await _advertisementsManager->TryShowRewarded();
  _rewardShowing = false;
  // The screen may have been closed while the advertisement ran; the bonus is paid only if it is
  // still up.
  ui::VictoryScreen* screen = IsDestroyed() ? nullptr : _victoryScreen.Get();
  if (!watched || !screen) co_return;
  // Adds the amount paid at victory a second time, which is why the text shows twice that amount:
  // 20 coins become 40. Hiding the button keeps the bonus from being claimed again.
  _inventoryManager->AddItem(CoinsItemId, _currentRewardAmount);
  if (ui::Button* button = screen->RewardButton()) button->GetGameObject().SetActive(false);
  if (uikit::Text* text = screen->RewardText()) text->SetText(std::to_string(2 * _currentRewardAmount));
  _analyticsManager->SendEvent("video_ads_watch", {{"ad_type", std::string("rewarded")},
                                                   {"placement", std::string("reward button")},
                                                   {"result", std::string("watched")}});
}

// Without a level the loading manager is handed a null group.
void GameplayController::Load(const std::shared_ptr<const levels::LevelData>& level) {
  _loadingManager->Load(LoadingDataOf(level)).Forget();
}

void GameplayController::Restart() {
  Pause(false).Forget();
  Load(_levelsManager->GetCurrentLevelData());
}

void GameplayController::VictoryRestart() {
  Pause(false).Forget();
  // Victory has already called IncreaseLevel, so the previous level is selected here, whereas
  // Restart loads the current one.
  Load(_levelsManager->SelectLevel(_levelsManager->PreviousLevel()));
}

// Loads the current level just as Restart does; the difference is that it is offered after a
// victory, when IncreaseLevel has already run.
void GameplayController::Next() {
  Pause(false).Forget();
  Load(_levelsManager->GetCurrentLevelData());
}

void GameplayController::Equipments() {
  Pause(false).Forget();
  // Set before the load begins, so the request is in place by the time the lobby comes up. Quit
  // goes to the same lobby without it.
  _equipmentsManager->SetIsNeedToDisplay(true);
  _loadingManager->Load(_lobbyLoadingData).Forget();
}

void GameplayController::Quit() {
  Pause(false).Forget();
  _loadingManager->Load(_lobbyLoadingData).Forget();
}

}  // namespace ragduel::gameplay
