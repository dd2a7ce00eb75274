// The screens as the game builds them: every control of every screen tapped by a finger through
// the input manager, a reused victory screen starting with its stars off, the levels page's
// background, the house ad's countdown and close control.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "ui/UiFixture.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::ui {
namespace {

using engine::GameObject;

// The game's screen templates under the persistent UI's layout: a canvas and the screens' layer,
// with the fingers of a scripted pointer source read by the input manager.
class ScreensTest : public testing::UiFixture {
 protected:
  ScreensTest() {
    for (const char* name :
         {"LobbyScreen", "LevelsScreen", "PauseScreen", "VictoryScreen", "DefeatScreen", "RewardedAdScreen"}) {
      AddTemplate(catalog, std::string("ui/") + name, name);
      config->SetContract(*UiElementTypes::Find(name),
                          std::make_shared<UiElementContract>(
                              services::assets::ComponentReference<UiElement>(std::string("ui/") + name)));
    }
    app->AddSystem(pointers);
    BuildUi([this](engine::di::ContainerBuilder& builder) {
      persistence::DataManagerInstaller().Install(builder);
      builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
      input::InputManagerInstaller().Install(builder);
    });
    GameObject& canvas = engine::di::CreateInactive(*scene, "UI");
    canvas.AddComponent<engine::uikit::RectTransform>();
    canvas.AddComponent<engine::uikit::Canvas>();
    GameObject& layer = scene->CreateGameObject("Screens", &canvas.GetTransform());
    auto& rect = layer.AddComponent<engine::uikit::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    layer.AddComponent<UiContainer>(UiManager::ScreensLayerOrder);
    engine::di::InjectAndActivate({&canvas}, engine::di::InjectorOf(container.get()));
    input = container->Resolve<input::InputManager>();
  }

  void TearDown() override {
    input.reset();
    UiFixture::TearDown();
  }

  // Shows the screen and lets its fade-in finish.
  std::shared_ptr<UiElement> ShowScreen(const std::string& name) {
    auto task = uiManager->ShowUiElement<UiElement>(*UiElementTypes::Find(name));
    EXPECT_TRUE(TickUntilDone(task));
    Tick(20);
    return task.IsDone() ? task.Result() : nullptr;
  }

  void Tap(engine::Vec2 at) {
    pointers.Down(0, at);
    Tick(2);
    pointers.Up(0, at);
    Tick(2);
  }

  engine::render::Screen screen{{1920.0f, 1080.0f}};
  engine::platform::ScriptedPointerSource pointers;
  std::shared_ptr<input::InputManager> input;
};

struct ScreenCase {
  const char* name;
  std::vector<std::string> controls;  // every button, by object name, in hierarchy order
};

std::vector<std::string> LevelsControls() {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) names.push_back("LevelButton" + std::to_string(i));
  names.insert(names.end(), {"HideButton", "PreviousLevelsPageButton", "NextLevelsPageButton"});
  return names;
}

class EveryControlTest : public ScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(EveryControlTest, EachControlHearsItsOwnTapAtEverySize) {
  const ScreenCase& c = GetParam();
  for (const engine::Vec2 size : {engine::Vec2(1920.0f, 1080.0f), engine::Vec2(1440.0f, 1080.0f)}) {
    screen.Resize(size);
    auto shown = ShowScreen(c.name);
    ASSERT_TRUE(shown);
    ASSERT_NE(shown->Container(), nullptr);
    const std::vector<Button*> buttons = shown->GetGameObject().GetComponentsInChildren<Button>();
    std::vector<std::string> names;
    std::map<Button*, int> clicks;
    std::vector<engine::SubscriptionId> subscriptions;
    for (Button* button : buttons) {
      names.push_back(button->GetGameObject().Name());
      clicks[button] = 0;
      subscriptions.push_back(button->OnPointerClick().Subscribe([&clicks, button] { ++clicks[button]; }));
    }
    EXPECT_EQ(names, c.controls);
    for (Button* button : buttons) {
      const engine::render::Rect rect = button->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
      EXPECT_GE(rect.x, 0.0f) << button->GetGameObject().Name() << " inside a " << size.x << " wide window";
      EXPECT_LE(rect.x + rect.width, size.x) << button->GetGameObject().Name();
      const std::map<Button*, int> before = clicks;
      Tap(rect.Min() + rect.Size() * 0.5f);
      for (Button* each : buttons)
        EXPECT_EQ(clicks[each], before.at(each) + (each == button ? 1 : 0))
            << "tapping " << button->GetGameObject().Name() << " reached " << each->GetGameObject().Name();
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->OnPointerClick().Unsubscribe(subscriptions[i]);
    uiManager->HideUiElement(shown.get());
    Tick();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryControlTest,
    ::testing::Values(
        ScreenCase{"LobbyScreen", {"FightButton", "EquipmentsButton", "CustomizationButton", "CheatCoinsButton"}},
        ScreenCase{"LevelsScreen", LevelsControls()},
        ScreenCase{"PauseScreen", {"ReturnButton", "RestartButton", "EquipmentsButton", "QuitButton"}},
        ScreenCase{"VictoryScreen", {"RewardButton", "QuitButton", "EquipmentsButton", "RestartButton", "NextButton"}},
        ScreenCase{"DefeatScreen", {"QuitButton", "EquipmentsButton", "RestartButton"}},
        ScreenCase{"RewardedAdScreen", {"AdButton", "CloseButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, ScreensHandTheirControlsToTheirOwners) {
  auto lobby = std::dynamic_pointer_cast<LobbyScreen>(ShowScreen("LobbyScreen"));
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->FightButton()->GetGameObject().Name(), "FightButton");
  EXPECT_EQ(lobby->CheatCoinsButton()->GetGameObject().Name(), "CheatCoinsButton");
  auto victory = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->NextButton()->GetGameObject().Name(), "NextButton");
  EXPECT_EQ(victory->StarsSwitchableUiElements().size(), 3u);
  ASSERT_TRUE(victory->RewardObject());
  EXPECT_FALSE(victory->RewardObject()->ActiveSelf()) << "the reward panel waits for improved stars";
}

TEST_F(ScreensTest, APooledVictoryScreenShownAgainStartsWithItsStarsOff) {
  auto first = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  ASSERT_TRUE(first);
  for (SwitchableUiElement* star : first->StarsSwitchableUiElements()) EXPECT_FALSE(star->IsActivated());
  for (SwitchableUiElement* star : first->StarsSwitchableUiElements()) star->Activate();
  uiManager->HideUiElement(first.get());
  Tick();
  auto again = std::dynamic_pointer_cast<VictoryScreen>(ShowScreen("VictoryScreen"));
  ASSERT_EQ(again, first) << "the pooled instance comes back";
  for (SwitchableUiElement* star : again->StarsSwitchableUiElements()) {
    EXPECT_FALSE(star->IsActivated());
    EXPECT_TRUE(star->GetGameObject().ActiveSelf()) << "the off star shows";
  }
}

TEST_F(ScreensTest, TheLevelsPageClosesByItsHideAnimationAndKeepsAnUnknownLocationsBackground) {
  auto levels = std::dynamic_pointer_cast<LevelsScreen>(ShowScreen("LevelsScreen"));
  ASSERT_TRUE(levels);
  engine::Transform* backgroundObject = levels->GetGameObject().GetTransform().Find("Background");
  auto* background = backgroundObject ? backgroundObject->GetGameObject().GetComponent<engine::uikit::Image>() : nullptr;
  ASSERT_TRUE(background);
  const auto arenaSprite = std::make_shared<engine::render::Sprite>();
  levels->SetBackground(background, nullptr, {{"Arena", arenaSprite}});
  levels->SetLocationName("Arena");
  EXPECT_EQ(background->GetSprite(), arenaSprite);
  levels->SetLocationName("Nowhere");
  EXPECT_EQ(background->GetSprite(), arenaSprite) << "no picture for it: the previous one stays";

  levels->SetActivePreviousPageLevelsButton(false);
  EXPECT_FALSE(levels->PreviousLevelsPageButton()->GetGameObject().ActiveSelf());
  int hidden = 0;
  levels->OnHide.Subscribe([&] { ++hidden; });
  const engine::render::Rect rect = levels->HideButton()->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  Tap(rect.Min() + rect.Size() * 0.5f);
  Tick(30);
  EXPECT_EQ(hidden, 1) << "the close control plays the hide animation; its end is the owner's cue";
}

TEST_F(ScreensTest, TheHouseAdCountsDownAndClosingEarlyIsHeard) {
  auto ad = std::dynamic_pointer_cast<RewardedAdScreen>(ShowScreen("RewardedAdScreen"));
  ASSERT_TRUE(ad);
  std::vector<bool> closed;
  int finished = 0;
  ad->OnClosed.Subscribe([&](bool ranOut) { closed.push_back(ranOut); });
  ad->OnFinished.Subscribe([&] { ++finished; });
  ad->Begin(3.0f);
  Tick(90);  // 1.5 s
  EXPECT_NEAR(ad->RemainingSeconds(), 1.5f, 0.05f);
  const engine::render::Rect rect = ad->CloseButton()->GetGameObject().GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  Tap(rect.Min() + rect.Size() * 0.5f);
  EXPECT_EQ(closed, std::vector<bool>{false}) << "closed before the end";
  Tick(120);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(ad->Finished());
  Tap(rect.Min() + rect.Size() * 0.5f);
  EXPECT_EQ(closed, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace ragduel::ui
