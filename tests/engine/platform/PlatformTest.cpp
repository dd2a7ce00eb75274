/*
 * Checks how a resolution string is parsed, how losing focus pauses the game, and how scripted
 * pointer input becomes a button click. The pause test works through the global time scale, which
 * FocusPause reads and writes as well, so each expectation there depends on the calls before it.
 * In the click test the pointer source is added to the app as a system; a Tick carries the
 * scripted input through the router to the UI, so clicks are counted only after ticking.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/FocusPause.h"
#include "engine/platform/Resolution.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/platform/UiPointerRouter.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UiKit.h"
#include "support/Fixtures.h"

namespace ragduel::engine::platform {
namespace {

using testing::AppFixture;

TEST(ResolutionTest, ParsesWidthByHeightAndRejectsTheRest) {
  EXPECT_EQ(ParseResolution("1920x1080").Value(), (Resolution{1920, 1080}));
  EXPECT_EQ(ParseResolution("640X480").Value(), (Resolution{640, 480}));
  // 0x100 and 20000x10 have the right form but fall outside 1 to 16384; 1920x1080x2 shows that a
  // valid start does not excuse trailing text.
  for (const char* bad : {"", "1920", "1920x", "x1080", "0x100", "-5x100", "1920x1080x2", "20000x10", "wide"}) {
    SCOPED_TRACE(bad);
    auto parsed = ParseResolution(bad);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.ErrorMessage(), std::string("--resolution: expected WIDTHxHEIGHT with whole numbers from 1 to "
                                                 "16384 (e.g. 1920x1080), got \"") +
                                         bad + "\"");
  }
}

using FocusPauseTest = AppFixture;

TEST_F(FocusPauseTest, PausesWhileUnfocusedAndGivesBackTheGamesScale) {
  Time::SetTimeScale(0.5f);
  FocusPause pause;
  pause.FocusLost();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  pause.FocusLost();  // a second loss must not remember the 0 it set itself
  pause.FocusGained();
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  // A gain with no loss before it must change nothing.
  pause.FocusGained();
  EXPECT_EQ(Time::TimeScale(), 0.5f);

  // The game chose a scale while unfocused: that choice stands.
  pause.FocusLost();
  // The scale at the loss was 0.5, so a blind restore would bring back 0.5 instead of 1.0.
  Time::SetTimeScale(1.0f);
  pause.FocusGained();
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  // Game time really stops: no fixed steps, no scaled time.
  pause.FocusLost();
  // The scale was 1.0 when focus was lost, so without the pause ten ticks would move game time on.
  const double before = Time::GameTime();
  Tick(10);
  EXPECT_EQ(Time::GameTime(), before);
}

// Members are built in declaration order: router takes pointers and events, so it must stay below
// both.
class UiPointerRouterTest : public AppFixture {
 protected:
  render::Screen screen;
  uikit::EventSystem events{app->Scenes()};
  ScriptedPointerSource pointers;
  UiPointerRouter router{pointers, events};
};

TEST_F(UiPointerRouterTest, AScriptedFingerClicksAButtonOnlyWhenLiftedOverIt) {
  GameObject& canvas = Create("canvas");
  canvas.AddComponent<uikit::RectTransform>();
  canvas.AddComponent<uikit::Canvas>();
  GameObject& buttonObject = Create("button", &canvas.GetTransform());
  auto& rect = buttonObject.AddComponent<uikit::RectTransform>();
  // With anchors and pivot at one corner, the position is the button's own corner: it covers x 100
  // to 300 and y 100 to 200, so (150, 150) and (160, 150) hit it.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({100, 100});
  rect.SetSizeDelta({200, 100});
  auto& image = buttonObject.AddComponent<uikit::Image>();
  auto& button = buttonObject.AddComponent<uikit::Button>();
  button.SetTargetGraphic(&image);
  int clicks = 0;
  button.OnClick.Subscribe([&] { ++clicks; });
  app->AddSystem(pointers);

  pointers.Down(0, {150, 150});
  pointers.Move(0, {160, 150});
  Tick();
  EXPECT_EQ(clicks, 0);
  pointers.Up(0, {160, 150});
  Tick();
  EXPECT_EQ(clicks, 1);

  // A second finger goes down on the button and slides off before lifting: no click.
  pointers.Down(3, {150, 150});
  Tick();
  // The one sample is finger 3's press; finger 0's samples from earlier frames are gone.
  ASSERT_EQ(pointers.FrameSamples().size(), 1u);
  pointers.Up(3, {900, 900});
  Tick();
  EXPECT_EQ(clicks, 1);
  // The fixture's members are destroyed before the base class and its app, so the source leaves
  // the app while it still exists.
  app->RemoveSystem(pointers);
}

}  // namespace
}  // namespace ragduel::engine::platform
