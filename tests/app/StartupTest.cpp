#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BootstrapController.h"
#include "app/DuelScene.h"
#include "app/GameManager.h"
#include "app/GameScope.h"
#include "app/Startup.h"
#include "loading/LoadingManager.h"
#include "loading/LoadingScreen.h"
#include "support/Fixtures.h"
#include "ui/UiManager.h"

namespace ragduel::app {
namespace {

using Names = std::vector<std::string>;

class StartupTest : public testing::AppFixture {
 protected:
  Names LoadedSceneNames() const {
    Names names;
    for (auto* loaded : app->Scenes().LoadedScenes()) names.push_back(loaded->Name());
    return names;
  }
  // The game's initial group names the arena and the duel scenes; plain scenes stand in for them.
  void RegisterDuelStandIn() {
    app->Scenes().Register("Arena", [](engine::Scene& arena) { arena.CreateGameObject("Arena"); });
    // The builder runs when the scene is loaded, not when it is registered, so duelsBuilt counts
    // how often the duel was really built.
    app->Scenes().Register("Duel", [this](engine::Scene& duel) {
      duel.CreateGameObject("Duel");
      ++duelsBuilt;
    });
  }
  int duelsBuilt = 0;
  // Gives up silently after maxFrames, so it is the caller's next check that fails. The active
  // scene is tested before each tick and may be null.
  void TickUntilActive(const std::string& name, int maxFrames = 300) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      const engine::Scene* active = app->Scenes().ActiveScene();
      if (active && active->Name() == name) return;
      Tick();
    }
  }
  engine::TemporaryDirectory dataDirectory{"ragduel-app-test"};
};

TEST_F(StartupTest, BootedRunInstallsTheGameOnceAndTheScopeSurvivesLaterLoads) {
  RegisterDuelStandIn();
  ASSERT_TRUE(Boot(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}}).Ok());
  TickUntilActive("Duel");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Game Manager Installed"), 1);
  EXPECT_EQ(LoadedSceneNames(), (Names{"Arena", "Duel"}));
  GameScope* scope = FindGameScope(app->Scenes());
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(scope->Container(), nullptr) << scope->ErrorText();
  auto gameManager = scope->Container()->Resolve<GameManager>();
  EXPECT_EQ(scope->Container()->Resolve<engine::DataDirectory>()->path, dataDirectory.Path());

  // Held through a Ref so that the test can ask, after the single-mode load, whether the scope
  // still exists; a raw pointer could not tell.
  engine::Ref<GameScope> survivor(scope);
  app->Scenes().Register("Next", [](engine::Scene& next) { next.CreateGameObject("Next"); });
  app->Scenes().LoadSceneAsync("Next", engine::LoadSceneMode::Single);
  Tick(3);
  EXPECT_EQ(LoadedSceneNames(), Names{"Next"});
  ASSERT_TRUE(survivor);
  EXPECT_EQ(FindGameScope(app->Scenes()), survivor.Get());
  // Compares the instance, not just the type: a container rebuilt by the load would resolve a
  // different manager.
  EXPECT_EQ(survivor->Container()->Resolve<GameManager>(), gameManager);
  EXPECT_EQ(log.Count("Game Manager Installed"), 1);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

// Bootstrap -> base (the game scope) -> the persistent UI (a basic scene) -> the initial group,
// the arena and the duel, behind the loading screen; the UI's containers survive the arena's
// single load.
TEST_F(StartupTest, TheInitialGroupComesThroughTheLoadingScreen) {
  RegisterDuelStandIn();
  ASSERT_TRUE(Boot(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}}).Ok());
  std::vector<std::string> seen;  // what the player sees, one entry per change
  for (int frame = 0; frame < 300; ++frame) {
    Tick();
    // Looked up again on each frame, because the scope, its container and the UI manager may not
    // be there yet while the game starts.
    GameScope* scope = FindGameScope(app->Scenes());
    auto ui = scope && scope->Container() ? scope->Container()->TryResolve<ui::UiManager>() : nullptr;
    const bool loading = ui && ui->ContainsUiElement<loading::LoadingScreen>();
    const engine::Scene* active = app->Scenes().ActiveScene();
    const std::string now = (loading ? "loading screen over " : "") + (active ? active->Name() : "nothing");
    // Runs of equal states collapse into one, so 300 frames shrink to the six entries below. A
    // loading screen that flickered off and on would add entries and fail the comparison.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Bootstrap", "Base", "loading screen over Base", "loading screen over Arena",
                                            "loading screen over Duel", "Duel"}));
  GameScope* scope = FindGameScope(app->Scenes());
  ASSERT_TRUE(scope && scope->Container());
  auto ui = scope->Container()->Resolve<ui::UiManager>();
  ASSERT_EQ(ui->Containers().size(), 2u);
  EXPECT_EQ(ui->GetUiContainer(10)->LayerOrder(), 10);
  EXPECT_EQ(ui->GetUiContainer(1)->LayerOrder(), 1);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(StartupTest, AnInitialSceneThatIsNotThereIsLoggedAndTheLoadingScreenGoes) {
  ASSERT_TRUE(Boot(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}}).Ok());
  // Drops what booting logged, so the message checked below must come from the ticks that follow.
  log.Clear();
  Tick(120);
  EXPECT_TRUE(log.Contains("The scene \"scenes/arena\" did not load")) << "no Arena scene is registered";
  GameScope* scope = FindGameScope(app->Scenes());
  ASSERT_TRUE(scope && scope->Container());
  // A failed load must still take the loading screen down, or it would stay over the game.
  EXPECT_FALSE(scope->Container()->Resolve<ui::UiManager>()->ContainsUiElement<loading::LoadingScreen>());
}

// Loading the current group again (a fight's restart) rebuilds the duel behind the loading screen.
TEST_F(StartupTest, ReloadingTheCurrentGroupRebuildsTheDuelBehindTheLoadingScreen) {
  RegisterDuelStandIn();
  ASSERT_TRUE(Boot(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}}).Ok());
  TickUntilActive("Duel");
  // The duel becomes active while the loading screen is still up, as the sequence in the earlier
  // test shows, so 60 more frames give the screen time to leave.
  Tick(60);
  auto ui = FindGameScope(app->Scenes())->Container()->Resolve<ui::UiManager>();
  ASSERT_FALSE(ui->ContainsUiElement<loading::LoadingScreen>());
  // Both loads give a scene named "Duel", so the handle is what tells the rebuilt scene from the
  // first one.
  const int first = app->Scenes().ActiveScene()->Handle();
  auto loadingManager = FindGameScope(app->Scenes())->Container()->Resolve<loading::LoadingManager>();
  loadingManager->Load(loadingManager->CurrentLoadingData()).Forget();
  bool loadingShown = false;
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    // Latched, because the screen comes and goes within these 120 frames and is expected to be
    // gone at the end.
    loadingShown = loadingShown || ui->ContainsUiElement<loading::LoadingScreen>();
  }
  EXPECT_TRUE(loadingShown);
  EXPECT_FALSE(ui->ContainsUiElement<loading::LoadingScreen>());
  EXPECT_EQ(duelsBuilt, 2);
  EXPECT_EQ(LoadedSceneNames(), (Names{"Arena", "Duel"}));
  EXPECT_NE(app->Scenes().ActiveScene()->Handle(), first);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

struct BootstrapCase {
  const char* name;
  std::string reference;
  Names expectedScenes;
};

class BootstrapControllerTest : public StartupTest, public ::testing::WithParamInterface<BootstrapCase> {};

TEST_P(BootstrapControllerTest, LoadsTheReferencedSceneInSingleModeOrNothing) {
  int loads = 0;
  app->Scenes().OnSceneLoaded.Subscribe([&loads](engine::Scene&) { ++loads; });
  app->Scenes().Register("Target", [](engine::Scene& target) { target.CreateGameObject("Target"); });
  Create("Bootstrap").AddComponent<BootstrapController>(GetParam().reference);
  Tick(5);
  EXPECT_EQ(LoadedSceneNames(), GetParam().expectedScenes);
  // The scene names alone would not reveal a target loaded twice in single mode, so the loads are
  // counted too.
  EXPECT_EQ(loads, GetParam().reference.empty() ? 0 : 1);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(References, BootstrapControllerTest,
                         ::testing::Values(BootstrapCase{"Empty", "", {"Test"}},
                                           BootstrapCase{"Named", "Target", {"Target"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CatalogueCase {
  const char* name;
  std::string reference;
  Names expectedScenes;
  int errors;
};

class CataloguedBootstrapTest : public StartupTest, public ::testing::WithParamInterface<CatalogueCase> {};

// The reference is a catalogue address, not a scene name: "scenes/target" leads to the registered
// scene "Target". The sound entry lets an asset of the wrong kind be tested apart from an address
// that is absent; each logs one error and leaves "Test" loaded.
TEST_P(CataloguedBootstrapTest, TheReferenceIsASceneAddressOfTheCatalogue) {
  app->Scenes().Register("Target", [](engine::Scene& target) { target.CreateGameObject("Target"); });
  auto catalog = std::make_shared<engine::assets::AssetCatalog>();
  catalog->Add("scenes/target", {.kind = engine::assets::AssetKind::Scene, .scene = "Target"});
  catalog->Add("sounds/click", {.kind = engine::assets::AssetKind::Sound, .source = "sounds:ui_click.wav"});
  Create("Bootstrap").AddComponent<BootstrapController>(GetParam().reference, catalog);
  Tick(5);
  EXPECT_EQ(LoadedSceneNames(), GetParam().expectedScenes);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(References, CataloguedBootstrapTest,
                         ::testing::Values(CatalogueCase{"Scene", "scenes/target", {"Target"}, 0},
                                           CatalogueCase{"NotAScene", "sounds/click", {"Test"}, 1},
                                           CatalogueCase{"Unknown", "scenes/nowhere", {"Test"}, 1},
                                           CatalogueCase{"Empty", "", {"Test"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::app
