// The battle flow on the booted game (its real managers, screens, ads and saves) with a stand-in
// fight: two Bodies with 100 health and switchable handlers. Level groups load stand-in "Arena"
// and "Duel" scenes that count their builds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScope.h"
#include "app/Startup.h"
#include "attributes/Brain.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "economy/InventoryManager.h"
#include "economy/Item.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/InactiveBuild.h"
#include "equipment/EquipmentsManager.h"
#include "gameplay/GameplayController.h"
#include "levels/Locations.h"
#include "levels/LevelsManager.h"
#include "levels/ProgressionManager.h"
#include "loading/LoadingConfig.h"
#include "loading/LoadingManager.h"
#include "loading/LoadingScreen.h"
#include "monetization/HouseAdPage.h"
#include "monetization/HouseAdsSdk.h"
#include "monetization/JsonLinesAnalyticsHandler.h"
#include "support/Fixtures.h"
#include "ui/UiManager.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::gameplay {
namespace {

using engine::Ref;

constexpr float InitDelay = 0.5f;

// A handler that only records whether it is switched on.
class ProbeHandler final : public attributes::handlers::AbstractHandler {};

class GameplayTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    app->Scenes().Register("Arena", [this](engine::Scene&) { ++arenaBuilds; });
    // Each level's group loads its place's arena.
    for (const levels::Location& location : levels::Locations())
      app->Scenes().Register(location.ArenaSceneName(), [this](engine::Scene&) { ++arenaBuilds; });
    app->Scenes().Register("Duel", [this](engine::Scene& scene) {
      scene.CreateGameObject("Duel");
      ++duelBuilds;
    });
    // The game opens on the lobby; the fight is the current level's group, loaded from there.
    app->Scenes().Register("Lobby", [this](engine::Scene&) { ++lobbyBuilds; });
    ASSERT_TRUE(app::Boot(*app, app::StartupOptions{.dataDirectory = {data.Path()}}).Ok());
    TickUntil([this] { return lobbyBuilds == 1; }, 600);
    ASSERT_EQ(lobbyBuilds, 1);
    container = app::FindGameScope(app->Scenes())->Container();
    TickUntil([this] { return !Loading(); }, 600);
    levels = container->Resolve<levels::LevelsManager>();
    LoadCurrentLevel();
    ASSERT_EQ(duelBuilds, 1);
    inventory = container->Resolve<economy::InventoryManager>();
    sdk = container->Resolve<monetization::HouseAdsSdk>();
    ui = container->Resolve<ui::UiManager>();
    sdk->Settings().adSeconds = 2.0f;
    TickSeconds(1.0f);  // the rewarded ad loads
  }

  // As the level list does: the current level's group, behind the loading screen.
  void LoadCurrentLevel() {
    const int before = duelBuilds;
    container->Resolve<loading::LoadingManager>()
        ->Load(std::make_shared<levels::LoadingData>(levels->GetCurrentLevelData()->LoadingData()))
        .Forget();
    TickUntil([&] { return duelBuilds == before + 1 && !Loading(); }, 600);
  }

  bool Loading() const {
    auto manager = container ? container->TryResolve<ui::UiManager>() : nullptr;
    return manager && manager->ContainsUiElement<loading::LoadingScreen>();
  }
  void TickUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Tick();
  }
  void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f) + 1); }

  // A fresh fight in the active scene, started (the start delay passed).
  void Fight(bool waitForStart = true) {
    engine::Scene& at = *app->Scenes().ActiveScene();
    auto body = [&](const char* name) -> attributes::Body& {
      return at.CreateGameObject(name).AddComponent<attributes::Body>(std::make_unique<attributes::Brain>());
    };
    attributes::Body& player = body("Player");
    attributes::Body& enemy = body("Opponent");
    for (auto [fighter, health] : {std::pair{&player, &playerHealth}, std::pair{&enemy, &enemyHealth}}) {
      *health = std::make_shared<BoundedHealth>();
      fighter->AddAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>(nullptr, *health);
    }
    engine::GameObject& handlers = at.CreateGameObject("Handlers");
    playerHandler = handlers.AddComponent<ProbeHandler>();
    enemyHandler = handlers.AddComponent<ProbeHandler>();
    playerHandler->Deactivate();
    enemyHandler->Deactivate();
    hidden = at.CreateGameObject("HUD");
    pauseButton = at.CreateGameObject("PauseButton").AddComponent<ui::Button>();
    engine::GameObject& root = engine::di::CreateInactive(at, "Gameplay");
    GameplayControllerDef def{.playerAttributable = &player,
                              .enemyAttributable = &enemy,
                              .playerHandlers = {playerHandler.Get()},
                              .enemyHandlers = {enemyHandler.Get()},
                              .pauseButton = pauseButton.Get(),
                              .gameObjects = {hidden},
                              .initDelay = InitDelay};
    def.lobbyLoadingData = container->Resolve<loading::LoadingConfig>()->LobbyLoadingData();
    controller = root.AddComponent<GameplayController>(std::move(def));
    engine::di::InjectAndActivate({&root}, engine::di::InjectorOf(container));
    if (waitForStart) TickSeconds(InitDelay + 0.1f);
  }

  // The opponent falls with the player at `health`; returns once every star is shown.
  void Win(float health) {
    playerHealth->SetValue(health);
    enemyHealth->SetValue(0.0f);
    TickSeconds(2.0f + 1.5f + 0.5f + 3 * 0.5f + 0.5f);
  }
  void Lose() {
    playerHealth->SetValue(-3.0f);
    TickSeconds(4.0f);
  }

  int Coins() const { return inventory->GetItem("Coins")->Amount()->Value(); }
  int StarsShown() const {
    int shown = 0;
    for (ui::SwitchableUiElement* star : controller->VictoryScreenShown()->StarsSwitchableUiElements())
      shown += star->IsActivated();
    return shown;
  }
  std::string RewardText() const { return controller->VictoryScreenShown()->RewardText()->GetText(); }
  static void Click(ui::Button* button) {
    ASSERT_NE(button, nullptr);
    button->OnPointerClick().Invoke();
  }
  // The analytics lines written so far, each reduced to "event: parameters".
  std::vector<std::string> Events() const {
    std::ifstream in(data.Path() / monetization::JsonLinesAnalyticsHandler::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int CountEvents(const std::string& text) const {
    int count = 0;
    for (const std::string& line : Events()) count += line.find(text) != std::string::npos;
    return count;
  }

  // A health with the 0..100 bounds a template authors.
  class BoundedHealth : public attributes::HealthAttribute {
   public:
    BoundedHealth() {
      StoreBounds(0.0f, 100.0f);
      StoreValue(100.0f);
    }
  };

  engine::TemporaryDirectory data{"ragduel-gameplay"};
  engine::di::Container* container = nullptr;
  std::shared_ptr<levels::LevelsManager> levels;
  std::shared_ptr<economy::InventoryManager> inventory;
  std::shared_ptr<monetization::HouseAdsSdk> sdk;
  std::shared_ptr<ui::UiManager> ui;
  int lobbyBuilds = 0, arenaBuilds = 0, duelBuilds = 0;
  std::shared_ptr<attributes::HealthAttribute> playerHealth, enemyHealth;
  Ref<ProbeHandler> playerHandler, enemyHandler;
  Ref<engine::GameObject> hidden;
  Ref<ui::Button> pauseButton;
  Ref<GameplayController> controller;
};

struct StarsCase {
  float health;  // of 100
  int stars;
};

class StarsTest : public ::testing::TestWithParam<StarsCase> {};

// Single precision, widened: exactly 70 % lies below the double 0.7, exactly 30 % above 0.3.
TEST_P(StarsTest, HealthFractionGivesStars) {
  EXPECT_EQ(GameplayController::GetStarsCount(GetParam().health, 100.0f), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Table, StarsTest,
                         ::testing::Values(StarsCase{100.0f, 3}, StarsCase{71.0f, 3}, StarsCase{70.0f, 2},
                                           StarsCase{30.0f, 2}, StarsCase{29.9f, 1}, StarsCase{0.0f, 0},
                                           StarsCase{-4.0f, 0}));

TEST_F(GameplayTest, StartDelaySwitchesHandlersOnThenAWinPaysSavesAndShowsStarsOneByOne) {
  // The start: handlers off and pause ignored during the delay, then on and "level_start" sent.
  Fight(false);
  EXPECT_FALSE(controller->IsActive());
  Click(pauseButton.Get());
  Tick(10);
  EXPECT_EQ(controller->PauseScreenShown(), nullptr) << "a pause during the start delay does nothing";
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(playerHandler->IsActive());
  TickSeconds(InitDelay);
  EXPECT_TRUE(controller->IsActive());
  EXPECT_TRUE(playerHandler->IsActive());
  EXPECT_TRUE(enemyHandler->IsActive());
  EXPECT_EQ(
      CountEvents(
          R"({"name":"level_start","parameters":{"level_number":1,"level_name":"Meadow","level_count":1,"level_loop":1},)"),
      1);

  const int coins = Coins();
  playerHealth->SetValue(70.0f);
  enemyHealth->SetValue(0.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.25f) << "slow motion";
  EXPECT_FALSE(playerHandler->IsActive());
  EXPECT_FALSE(enemyHandler->IsActive());
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(Coins(), coins + 200) << "paid at once, before the screen";
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(levels->PreviousLevel(), 1);
  EXPECT_EQ(levels->GetLevelParameters(1)->StarsCount(), 2);
  EXPECT_EQ(container->Resolve<levels::ProgressionManager>()->PlayerLevel(), 2);
  EXPECT_EQ(CountEvents(R"("name":"level_finish")"), 1);
  EXPECT_EQ(
      CountEvents(
          R"({"name":"level_finish","parameters":{"level_number":1,"level_name":"Meadow","level_count":1,"level_loop":1,"result":"win"},)"),
      1);

  TickSeconds(2.0f);  // 0.5 s of slow motion
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(controller->VictoryScreenShown(), nullptr) << "1.5 s more before the screen";
  TickSeconds(1.5f + 0.3f);
  ASSERT_NE(controller->VictoryScreenShown(), nullptr);
  EXPECT_EQ(RewardText(), "200");
  EXPECT_TRUE(controller->VictoryScreenShown()->RewardObject()->ActiveSelf());
  EXPECT_EQ(StarsShown(), 0);
  TickSeconds(0.5f);
  EXPECT_EQ(StarsShown(), 1) << "stars come one by one, 0.5 s apart";
  TickSeconds(0.5f);
  EXPECT_EQ(StarsShown(), 2);
  TickSeconds(1.0f);
  EXPECT_EQ(StarsShown(), 2);
  enemyHealth->SetValue(-10.0f);
  playerHealth->SetValue(-10.0f);
  Tick(30);
  EXPECT_EQ(CountEvents(R"("name":"level_finish")"), 1) << "the fight is over: healths no longer count";
}

// A replay pays only for stars above the best held: 3 after 2 pays 300, 2 after 3 pays nothing.
TEST_F(GameplayTest, CoinsOnlyForImprovedStars) {
  Fight();
  const int start = Coins();
  Win(60.0f);
  EXPECT_EQ(Coins(), start + 200);
  struct Replay {
    float health;
    int paid;
    const char* text;
    int best;
  };
  for (const Replay& replay : {Replay{90.0f, 300, "300", 3}, Replay{50.0f, 0, "0", 3}}) {
    Click(controller->VictoryScreenShown()->RestartButton());
    TickUntil([this] { return !Loading() && controller == nullptr; });
    TickUntil([this] { return !Loading(); });
    EXPECT_EQ(levels->CurrentLevel(), 1) << "the victory screen's restart replays the level just won";
    Fight();
    const int before = Coins();
    Win(replay.health);
    EXPECT_EQ(Coins(), before + replay.paid) << replay.health;
    EXPECT_EQ(RewardText(), replay.text);
    EXPECT_EQ(controller->VictoryScreenShown()->RewardObject()->ActiveSelf(), replay.paid > 0);
    EXPECT_EQ(levels->GetLevelParameters(1)->StarsCount(), replay.best);
    EXPECT_EQ(levels->CurrentLevel(), 2);
  }
}

struct RewardCase {
  const char* name;
  bool adReady;
  float closeAfter;  // seconds of the ad watched before closing it; < 0: watched to its end
  bool paid;
};

class RewardFlowTest : public GameplayTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardFlowTest, TheAdPaysTheCoinsOnceMore) {
  Fight();
  const RewardCase& c = GetParam();
  Win(80.0f);  // 3 stars: 300 coins
  const int afterWin = Coins();
  if (!c.adReady) sdk->Settings().failShows = 1;
  ui::Button* reward = controller->VictoryScreenShown()->RewardButton();
  Click(reward);
  Click(reward);  // a second tap while the ad comes up is the same request
  Tick(5);
  auto page = container->Resolve<monetization::HouseAdPage>();
  EXPECT_EQ(page->Screen() != nullptr, c.adReady) << "the ad page covers the game while the ad shows";
  if (c.closeAfter >= 0.0f) {
    TickSeconds(c.closeAfter);
    Click(page->Screen()->CloseButton());
  }
  TickSeconds(3.0f);
  EXPECT_EQ(page->Screen(), nullptr);
  EXPECT_EQ(Coins(), afterWin + (c.paid ? 300 : 0));
  EXPECT_EQ(RewardText(), c.paid ? "600" : "300");
  EXPECT_EQ(reward->GetGameObject().ActiveSelf(), !c.paid);
  EXPECT_EQ(
      CountEvents(
          R"({"name":"video_ads_watch","parameters":{"ad_type":"rewarded","placement":"reward button","result":"watched"},)"),
      c.paid ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardFlowTest,
                         ::testing::Values(RewardCase{"WatchedToTheEnd", true, -1.0f, true},
                                           RewardCase{"ClosedEarly", true, 0.5f, true},
                                           RewardCase{"NoAdToShow", false, -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both fall in one physics step: the first health handler decides; the second finds the fight over.
TEST_F(GameplayTest, BothHealthsCrossingZeroInOneStepOnlyTheFirstCounts) {
  for (const bool opponentFirst : {true, false}) {
    SCOPED_TRACE(opponentFirst ? "the opponent first" : "the player first");
    Fight();
    const int coins = Coins();
    const int level = levels->CurrentLevel();
    auto& first = opponentFirst ? enemyHealth : playerHealth;
    auto& second = opponentFirst ? playerHealth : enemyHealth;
    first->SetValue(-2.0f);
    second->SetValue(-5.0f);
    TickSeconds(6.0f);
    EXPECT_EQ(controller->VictoryScreenShown() != nullptr, opponentFirst);
    EXPECT_EQ(controller->DefeatScreenShown() != nullptr, !opponentFirst);
    EXPECT_EQ(ui->ContainsUiElement<ui::VictoryScreen>(), opponentFirst);
    EXPECT_EQ(ui->ContainsUiElement<ui::DefeatScreen>(), !opponentFirst);
    // Scored as the player stood when the opponent fell: full health, 3 stars, on a first win.
    EXPECT_EQ(Coins(), coins + (opponentFirst ? 300 : 0));
    EXPECT_EQ(levels->CurrentLevel(), level + (opponentFirst ? 1 : 0));
    EXPECT_EQ(CountEvents(R"("result":"win")"), 1);
    EXPECT_EQ(CountEvents(R"("result":"lose")"), opponentFirst ? 0 : 1);
    ui->HideUiElement(controller->VictoryScreenShown());
    ui->HideUiElement(controller->DefeatScreenShown());
    engine::Destroy(controller->GetGameObject());
    Tick(2);
  }
}

// Pause freezes the game and its screen offers resume; Escape (Back) resumes as well.
TEST_F(GameplayTest, PauseFreezesTimeAndResumeOrBackBringsItBack) {
  Fight();
  Click(pauseButton.Get());
  Click(pauseButton.Get());
  Tick(5);
  ui::PauseScreen* pause = controller->PauseScreenShown();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  Click(pause->ReturnButton());
  Tick(5);
  EXPECT_EQ(controller->PauseScreenShown(), nullptr);
  EXPECT_FALSE(ui->ContainsUiElement<ui::PauseScreen>());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(controller->IsActive());
  Win(50.0f);
  controller->Back();
  Tick(5);
  EXPECT_EQ(controller->PauseScreenShown(), nullptr) << "no pause once the fight is over";
  ASSERT_NE(controller->VictoryScreenShown(), nullptr);
}

TEST_F(GameplayTest, BackPausesARunningFightAndResumesIt) {
  Fight();
  controller->Back();
  Tick(5);
  ASSERT_NE(controller->PauseScreenShown(), nullptr);
  controller->Back();
  Tick(2);
  EXPECT_EQ(controller->PauseScreenShown(), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // A back that comes while the pause screen is still on its way puts it away on arrival.
  controller->Back();
  controller->Back();
  Tick(5);
  EXPECT_EQ(controller->PauseScreenShown(), nullptr);
  EXPECT_FALSE(ui->ContainsUiElement<ui::PauseScreen>());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // The pause screen's "Exit game" ends the program.
  controller->Back();
  Tick(5);
  ASSERT_NE(controller->PauseScreenShown(), nullptr);
  EXPECT_FALSE(app->QuitRequested());
  Click(controller->PauseScreenShown()->ExitButton());
  EXPECT_TRUE(app->QuitRequested());
}

// Each button's target group, and a double tap loads it once.
TEST_F(GameplayTest, ResultAndPauseButtonsLoadTheirGroupOnce) {
  Fight();
  struct Navigation {
    const char* name;
    std::function<ui::Button*()> press;  // brings up the screen, returns the button
    int level;                           // the current level after the load
    bool equipments;                     // the lobby opens the equipment screens
    bool lobby;                          // the button leads to the lobby, not to a fight
  };
  auto victory = [this] {
    Win(90.0f);
    return controller->VictoryScreenShown();
  };
  auto defeat = [this] {
    Lose();
    return controller->DefeatScreenShown();
  };
  auto paused = [this] {
    Click(pauseButton.Get());
    Tick(5);
    return controller->PauseScreenShown();
  };
  const std::vector<Navigation> table{
      {"next", [&] { return victory()->NextButton(); }, 2, false, false},
      {"defeat restart", [&] { return defeat()->RestartButton(); }, 2, false, false},
      {"pause restart", [&] { return paused()->RestartButton(); }, 2, false, false},
      {"victory restart", [&] { return victory()->RestartButton(); }, 2, false, false},
      {"pause quit", [&] { return paused()->QuitButton(); }, 2, false, true},
      {"defeat equipment", [&] { return defeat()->EquipmentsButton(); }, 2, true, true},
  };
  auto equipments = container->Resolve<equipment::EquipmentsManager>();
  for (const Navigation& row : table) {
    SCOPED_TRACE(row.name);
    ui::Button* button = row.press();
    ASSERT_NE(button, nullptr);
    const int builds = duelBuilds, lobbies = lobbyBuilds;
    Click(button);
    Click(button);
    Tick();
    Click(button);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    TickUntil([this] { return !Loading() && controller == nullptr; });
    TickUntil([this] { return !Loading(); });
    Tick(40);
    EXPECT_EQ(duelBuilds, builds + (row.lobby ? 0 : 1));
    EXPECT_EQ(lobbyBuilds, lobbies + (row.lobby ? 1 : 0));
    EXPECT_FALSE(ui->ContainsUiElement<ui::VictoryScreen>());
    EXPECT_FALSE(ui->ContainsUiElement<ui::DefeatScreen>());
    EXPECT_FALSE(ui->ContainsUiElement<ui::PauseScreen>());
    EXPECT_EQ(levels->CurrentLevel(), row.level);
    EXPECT_EQ(equipments->IsNeedToDisplay(), row.equipments);
    if (row.lobby) LoadCurrentLevel();
    Fight();
  }
}

// The scene goes while the end of the fight is in slow motion: the flow finds its controller
// gone, puts normal time back and shows nothing over whatever comes next.
TEST_F(GameplayTest, AFlowThatOutlivesItsSceneTouchesNothingGone) {
  Fight();
  enemyHealth->SetValue(0.0f);
  Tick(10);
  engine::Destroy(controller->GetGameObject());
  engine::Destroy(*hidden);
  Tick(2);
  EXPECT_EQ(controller.Get(), nullptr);
  TickSeconds(5.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(ui->ContainsUiElement<ui::VictoryScreen>());
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ragduel::gameplay
