// One tap route: the input manager's fingers work the toolkit's controls (buttons, toggles,
// sliders) and the game's Interactables alike, headless as in a window.
#include <gtest/gtest.h>

#include "input/InputFixture.h"

namespace ragduel::input {
namespace {

using engine::Vec2;

class TapRouteTest : public InputFixture {
 protected:
  TapRouteTest() {
    engine::uikit::Canvas& canvas = *(this->canvas = &MakeCanvas());
    button = &MakeImage(canvas, {0, 0, 100, 100}, "button").GetGameObject().AddComponent<engine::uikit::Button>();
    toggle = &MakeImage(canvas, {200, 0, 100, 100}, "toggle").GetGameObject().AddComponent<engine::uikit::Toggle>();
    slider = &MakeImage(canvas, {0, 200, 400, 50}, "slider").GetGameObject().AddComponent<engine::uikit::Slider>();
    touchable = &MakeTouchable(canvas, {400, 0, 100, 100}, "touchable");
    button->OnClick.Subscribe([this] { ++buttonClicks; });
    touchable->OnPointerClick().Subscribe([this] { ++touchableClicks; });
  }

  void Tap(Vec2 at, Vec2 liftAt) {
    pointers.Down(0, at);
    Frames();
    pointers.Up(0, liftAt);
    Frames();
  }

  engine::uikit::Canvas* canvas = nullptr;
  engine::uikit::Button* button = nullptr;
  engine::uikit::Toggle* toggle = nullptr;
  engine::uikit::Slider* slider = nullptr;
  Interactable* touchable = nullptr;
  int buttonClicks = 0;
  int touchableClicks = 0;
};

TEST_F(TapRouteTest, ToolkitControlsAndInteractablesTakeTapsFromTheSameFingers) {
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(touchableClicks, 0);
  Tap({450, 50}, {450, 50});
  EXPECT_EQ(touchableClicks, 1);
  EXPECT_EQ(buttonClicks, 1);
  Tap({250, 50}, {250, 50});
  EXPECT_TRUE(toggle->IsOn());
  // Lifted away from the button: no click, as with a mouse.
  Tap({50, 50}, {150, 150});
  EXPECT_EQ(buttonClicks, 1);
}

TEST_F(TapRouteTest, AFingerDraggedOnASliderMovesIt) {
  pointers.Down(3, {10, 225});
  Frames();
  pointers.Move(3, {300, 400});  // off the slider: it follows the finger that pressed it
  Frames();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  pointers.Up(3, {300, 400});
  Frames();
  pointers.Move(3, {100, 225});  // a hovering pointer moves nothing
  Frames();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
}

TEST_F(TapRouteTest, TwoFingersOnTwoButtonsClickBoth) {
  int other = 0;
  auto& second = MakeImage(*canvas, {0, 400, 100, 100}, "second").GetGameObject().AddComponent<engine::uikit::Button>();
  second.OnClick.Subscribe([&] { ++other; });
  pointers.Down(0, {50, 50});
  pointers.Down(1, {50, 450});
  Frames();
  pointers.Up(1, {50, 450});
  pointers.Up(0, {50, 50});
  Frames();
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace ragduel::input
