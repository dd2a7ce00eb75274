#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BootstrapController.h"
#include "app/GameManager.h"
#include "app/GameScope.h"
#include "app/Startup.h"
#include "support/Fixtures.h"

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
  engine::TemporaryDirectory dataDirectory{"ragduel-app-test"};
};

TEST_F(StartupTest, BootedRunInstallsTheGameOnceAndTheScopeSurvivesLaterLoads) {
  Boot(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}});
  Tick(5);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Game Manager Installed"), 1);
  EXPECT_EQ(LoadedSceneNames(), Names{"Base"});
  GameScope* scope = FindGameScope(app->Scenes());
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(scope->Container(), nullptr) << scope->ErrorText();
  auto gameManager = scope->Container()->Resolve<GameManager>();
  EXPECT_EQ(scope->Container()->Resolve<engine::DataDirectory>()->path, dataDirectory.Path());

  engine::Ref<GameScope> survivor(scope);
  app->Scenes().Register("Next", [](engine::Scene& next) { next.CreateGameObject("Next"); });
  app->Scenes().LoadSceneAsync("Next", engine::LoadSceneMode::Single);
  Tick(3);
  EXPECT_EQ(LoadedSceneNames(), Names{"Next"});
  ASSERT_TRUE(survivor);
  EXPECT_EQ(FindGameScope(app->Scenes()), survivor.Get());
  EXPECT_EQ(survivor->Container()->Resolve<GameManager>(), gameManager);
  EXPECT_EQ(log.Count("Game Manager Installed"), 1);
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
  EXPECT_EQ(loads, GetParam().reference.empty() ? 0 : 1);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(References, BootstrapControllerTest,
                         ::testing::Values(BootstrapCase{"Empty", "", {"Test"}},
                                           BootstrapCase{"Named", "Target", {"Target"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::app
