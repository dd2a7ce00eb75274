// The on-screen joystick kit: input from pointer positions, dead zone, clamping, axis options,
// snapping, handle range, and the dynamic base.
#include "engine/joystick/DynamicJoystick.h"
#include "engine/uikit/UiFixture.h"

namespace ragduel::engine::joystick {
namespace {

using uikit::RectTransform;

struct Case {
  const char* name;
  JoystickDef def;
  Vec2 offset;     // from the base's centre, screen pixels (y down); the base's radius is 100
  Vec2 direction;  // y up
  Vec2 handle;     // anchored position, canvas units (y down)
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StickFixture : public uikit::UiFixture {
 protected:
  // A 200-unit base at (400, 400) with a knob at its centre, under `stick`'s object.
  template <class T>
  T& MakeStick(T& stick) {
    base = &MakeRect(stick, {400, 400, 200, 200}, "base");
    handle = &MakeRect(*base, {0, 0, 50, 50}, "handle");
    handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handle->SetPivot({0.5f, 0.5f});
    stick.SetBackground(base);
    stick.SetHandle(handle);
    return stick;
  }
  GameObject& Area() {
    auto& canvas = MakeCanvas();
    return MakeRect(canvas, {0, 0, 1920, 1080}, "area").GetGameObject();
  }

  RectTransform* base = nullptr;
  RectTransform* handle = nullptr;
};

class InputTest : public StickFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(InputTest, FromTheOffset) {
  auto& stick = MakeStick(Area().AddComponent<Joystick>(GetParam().def));
  const Vec2 centre{500, 500};
  stick.PointerDown(centre);
  stick.Drag(centre + GetParam().offset);
  EXPECT_NEAR(stick.Horizontal(), GetParam().direction.x, 1e-4f);
  EXPECT_NEAR(stick.Vertical(), GetParam().direction.y, 1e-4f);
  EXPECT_NEAR(handle->AnchoredPosition().x, GetParam().handle.x, 1e-3f);
  EXPECT_NEAR(handle->AnchoredPosition().y, GetParam().handle.y, 1e-3f);

  stick.PointerUp(centre + GetParam().offset);
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
  EXPECT_EQ(handle->AnchoredPosition(), Vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, InputTest,
    ::testing::Values(
        Case{"WithinRange", {}, {50, 0}, {0.5f, 0}, {50, 0}},
        Case{"UpTheScreenIsUp", {}, {0, -50}, {0, 0.5f}, {0, -50}},
        Case{"InsideTheDeadZoneIsNothing", {.deadZone = 0.3f}, {20, 20}, {0, 0}, {0, 0}},
        Case{"JustOutsideTheDeadZoneCounts", {.deadZone = 0.3f}, {0, 31}, {0, -0.31f}, {0, 31}},
        Case{"BeyondTheBaseClampsToLengthOne", {}, {300, 400}, {0.6f, -0.8f}, {60, 80}},
        Case{"HandleRangeScalesOnlyTheKnob", {.handleRange = 0.5f}, {50, 0}, {0.5f, 0}, {25, 0}},
        Case{"HorizontalAxisOnly", {.axisOptions = AxisOptions::Horizontal}, {30, -80}, {0.3f, 0}, {30, 0}},
        Case{"SnapsNearTheHorizontal", {.snapX = true, .snapY = true}, {40, -10}, {1, 0}, {40, -10}},
        Case{"SnapsNearTheVertical", {.snapX = true}, {10, -60}, {0, 0.6f}, {10, -60}},
        Case{
            "SnapsASingleAxisBySign", {.axisOptions = AxisOptions::Vertical, .snapY = true}, {10, 5}, {0, -1}, {0, 5}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(StickFixture, DynamicBaseJumpsToThePressAndFollowsBeyondTheThreshold) {
  auto& stick = MakeStick(Area().AddComponent<DynamicJoystick>(JoystickDef{}, 1.0f));
  Tick();  // Start hides the base
  EXPECT_FALSE(base->GetGameObject().ActiveSelf());

  stick.PointerDown({1000, 300});
  EXPECT_TRUE(base->GetGameObject().ActiveSelf());
  EXPECT_EQ(base->ScreenRect().Center(), Vec2(1000, 300));  // centred whatever its pivot

  stick.Drag({1050, 300});  // half a radius: the base stays
  EXPECT_EQ(base->ScreenRect().Center(), Vec2(1000, 300));
  stick.Drag({1000, 550});  // 2.5 radii down: the base follows to 1 radius behind the finger
  EXPECT_EQ(base->ScreenRect().Center(), Vec2(1000, 450));
  EXPECT_EQ(stick.Direction(), Vec2(0, -1));

  stick.PointerUp({1000, 550});
  EXPECT_FALSE(base->GetGameObject().ActiveSelf());
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

}  // namespace
}  // namespace ragduel::engine::joystick
