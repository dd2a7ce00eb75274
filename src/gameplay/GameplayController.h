#pragma once
// GameplayController: runs one fight, from the fight scene's load until the player leaves it.
//
//   state     enters when                                   leaves by
//   waiting   the scene starts (handlers off, not active)    _initDelay seconds -> running
//   running   handlers on, "level_start" sent                 pause -> paused; a health <= 0 -> ended
//   paused    time scale 0, the pause screen                  resume -> running; restart/equipment/quit -> left
//   ended     handlers off, objects hidden, slow motion,      a result button -> left
//             then the result screen (stars one by one)
//   left      a navigation asked the loading manager for another group
// Only the first of victory and defeat takes effect. Every wait is scaled game time, so a pause
// freezes them; the end runs 0.5 s at time scale 0.25 (2 s of real time), then 1.5 s at 1.
//
// Stars: f = health / max health in single precision, compared widened with the doubles 0.7 and
// 0.3 (so exactly 70 % gives 2 stars): 3 if f >= 0.7, 2 if f >= 0.3, 1 if f > 0, else 0. A win pays
// 100 coins per star above the best already held on the level; the rewarded ad pays that again.
//
// Lifetimes: the flows are never cancelled and hold the controller's memory while they wait;
// scene objects (fighters, handlers, screens, players) are held as Ref and read as none once gone.
// A flow that finds its controller destroyed still puts the time scale back to 1, and shows
// nothing more. Managers are shared instances of the game scope.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "attributes/Body.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/handlers/AbstractHandler.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Core.h"
#include "engine/di/Injectable.h"
#include "levels/LevelData.h"

// Complete: injection reads Construct's parameter types wherever the controller is injected.
#include "economy/InventoryManager.h"
#include "equipment/EquipmentsManager.h"
#include "levels/LevelsManager.h"
#include "levels/ProgressionManager.h"
#include "loading/LoadingManager.h"
#include "monetization/AdvertisementsManager.h"
#include "monetization/AnalyticsManager.h"
#include "ui/UiManager.h"

namespace ragduel::ui {
class Button;
class PauseScreen;
class VictoryScreen;
class DefeatScreen;
}  // namespace ragduel::ui

namespace ragduel::gameplay {

using Handlers = std::vector<engine::Ref<attributes::handlers::AbstractHandler>>;

// The authored parts of a fight; any scene object may be none.
struct GameplayControllerDef {
  attributes::Body* playerAttributable = nullptr;
  attributes::Body* enemyAttributable = nullptr;
  Handlers playerHandlers;  // switched on after the start delay, off at the end
  Handlers enemyHandlers;
  ui::Button* pauseButton = nullptr;
  std::vector<engine::Ref<engine::GameObject>> gameObjects;  // hidden when the fight ends
  audio::AudioPlayer* backgroundAudioPlayer = nullptr;
  audio::AudioPlayer* screenClosingAudioPlayer = nullptr;  // optional
  audio::AudioPlayer* victoryAudioPlayer = nullptr;
  audio::AudioPlayer* defeatAudioPlayer = nullptr;
  audio::AudioPlayer* starReceivingPlayer = nullptr;
  float initDelay = 1.5f;  // seconds of scaled game time
  std::shared_ptr<const levels::LoadingData> lobbyLoadingData = nullptr;
};

class GameplayController final : public engine::Component, public engine::di::Injectable<GameplayController> {
 public:
  static constexpr std::int32_t CoinsPerStar = 100;
  static constexpr const char* CoinsItemId = "Coins";

  explicit GameplayController(GameplayControllerDef def = {});

  void Construct(std::shared_ptr<ui::UiManager> uiManager, std::shared_ptr<loading::LoadingManager> loadingManager,
                 std::shared_ptr<economy::InventoryManager> inventoryManager,
                 std::shared_ptr<levels::LevelsManager> levelsManager,
                 std::shared_ptr<levels::ProgressionManager> progressionManager,
                 std::shared_ptr<equipment::EquipmentsManager> equipmentsManager,
                 std::shared_ptr<monetization::AdvertisementsManager> advertisementsManager,
                 std::shared_ptr<monetization::AnalyticsManager> analyticsManager);

  static std::int32_t GetStarsCount(float value, float maxValue);

  // true: the pause button (only while the fight runs); false: resume, and the first step of
  // every navigation (hides whichever screen this controller shows, time scale 1).
  engine::Task<> Pause(bool value);
  // The desktop's Escape and the gamepad's Start: resume from the pause screen, else pause a
  // running fight; nothing on the result screens.
  void Back();

  bool IsActive() const { return _isActive; }
  std::int32_t CurrentRewardAmount() const { return _currentRewardAmount; }
  ui::PauseScreen* PauseScreenShown() const;
  ui::VictoryScreen* VictoryScreenShown() const;
  ui::DefeatScreen* DefeatScreenShown() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Buttons this controller listens to on one screen, to unsubscribe exactly.
  struct Subscriptions {
    std::vector<std::pair<engine::Ref<ui::Button>, engine::SubscriptionId>> entries;
    void Add(ui::Button* button, std::function<void()> callback);
    void Clear();
  };

  engine::Task<> Begin();
  engine::Task<> Victory();
  engine::Task<> Defeat();
  engine::Task<> Reward();
  // The screen of class T, or none when the controller went or a Pause(false) came meanwhile.
  template <class T>
  engine::Task<std::shared_ptr<T>> ShowScreen();
  // Handlers off, objects hidden, the music stopped and the result sound started; then slow
  // motion and normal time. False when the controller was destroyed meanwhile.
  engine::Task<bool> EndOfFight(engine::Ref<audio::AudioPlayer> resultSound);
  void OnPlayerHealthValueChanged(float value);
  void OnEnemyHealthValueChanged(float value);
  void UnsubscribeHealth();
  void SwitchHandlers(bool on);
  static void Play(const engine::Ref<audio::AudioPlayer>& player);

  void Restart();
  void VictoryRestart();
  void Next();
  void Equipments();
  void Quit();
  void Load(const std::shared_ptr<const levels::LevelData>& level);

  engine::Ref<attributes::Body> _playerAttributable;
  engine::Ref<attributes::Body> _enemyAttributable;
  Handlers _playerHandlers;
  Handlers _enemyHandlers;
  engine::Ref<ui::Button> _pauseButton;
  std::vector<engine::Ref<engine::GameObject>> _gameObjects;
  engine::Ref<audio::AudioPlayer> _backgroundAudioPlayer;
  engine::Ref<audio::AudioPlayer> _screenClosingAudioPlayer;
  engine::Ref<audio::AudioPlayer> _victoryAudioPlayer;
  engine::Ref<audio::AudioPlayer> _defeatAudioPlayer;
  engine::Ref<audio::AudioPlayer> _starReceivingPlayer;
  float _initDelay;
  std::shared_ptr<const levels::LoadingData> _lobbyLoadingData;

  std::shared_ptr<ui::UiManager> _uiManager;
  std::shared_ptr<loading::LoadingManager> _loadingManager;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  std::shared_ptr<levels::LevelsManager> _levelsManager;
  std::shared_ptr<levels::ProgressionManager> _progressionManager;
  std::shared_ptr<equipment::EquipmentsManager> _equipmentsManager;
  std::shared_ptr<monetization::AdvertisementsManager> _advertisementsManager;
  std::shared_ptr<monetization::AnalyticsManager> _analyticsManager;

  engine::Ref<ui::PauseScreen> _pauseScreen;
  engine::Ref<ui::VictoryScreen> _victoryScreen;
  engine::Ref<ui::DefeatScreen> _defeatScreen;
  Subscriptions _pauseButtons, _victoryButtons, _defeatButtons;
  bool _isActive = false;
  std::int32_t _currentRewardAmount = 0;
  std::shared_ptr<attributes::HealthAttribute> _playerHealthAttribute;
  std::shared_ptr<attributes::HealthAttribute> _enemyHealthAttribute;
  engine::SubscriptionId _playerHealthSubscription = 0;
  engine::SubscriptionId _enemyHealthSubscription = 0;
  engine::SubscriptionId _pauseButtonSubscription = 0;
  // Each Pause(false) counts one up: a screen still on its way from before it is put away
  // instead of kept. Showing: a pause screen is on its way.
  std::uint64_t _pauseGeneration = 0;
  bool _pauseShowing = false;
  bool _rewardShowing = false;  // an ad is on screen for the reward button
  bool _started = false;        // Begin ran (Start once, even for a re-enabled controller)
};

}  // namespace ragduel::gameplay
