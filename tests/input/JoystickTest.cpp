// The fight's stick and the workshop's stick, driven by scripted fingers through the input manager.
#include <utility>

#include "InputFixture.h"
#include "input/ChangeLog.h"
#include "engine/render/Camera.h"
#include "engine/uikit/RectTransform.h"
#include "input/CustomJoystick.h"
#include "input/CustomJoystickDataProvider.h"
#include "input/DirectionProviderDataProvider.h"
#include "input/Joystick.h"

namespace ragduel::input {
namespace {

using engine::Vec2;
using engine::uikit::RectTransform;

class StickFixture : public InputFixture {
 protected:
  // The fight's stick on the left half of the screen: a 200-unit base (radius 100 px at
  // 1920×1080) with a 50-unit knob, hidden until pressed.
  CustomJoystick& MakeCustomStick(CustomJoystickSettings settings = {}) {
    auto& canvas = MakeCanvas();
    auto& stick = MakeTouchable<CustomJoystick>(canvas, {0, 0, 960, 1080}, "stick",
                                                engine::joystick::JoystickDef{.deadZone = 0.2f}, 1.0f, settings);
    background = &MakeRect(stick, {0, 0, 200, 200}, "base");
    background->SetPivot({0.5f, 0.5f});
    RectTransform& knob = MakeRect(*background, {0, 0, 50, 50}, "knob");
    knob.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob.SetPivot({0.5f, 0.5f});
    stick.SetBackground(background);
    stick.SetHandle(&knob);
    return stick;
  }

  RectTransform* background = nullptr;
};

TEST_F(StickFixture, CustomStickAnnouncesChangesOutsideTheFollowingDrag) {
  auto& stick = MakeCustomStick();
  ChangeLog changes(stick);
  Frames();  // Start hides the base
  EXPECT_FALSE(background->GetGameObject().ActiveSelf());

  pointers.Down(0, {400, 500});
  Frames();
  EXPECT_TRUE(background->GetGameObject().ActiveSelf());
  EXPECT_EQ(background->ScreenRect().Center(), Vec2(400, 500));  // the base jumped to the finger
  EXPECT_EQ(changes.text, "");

  const auto step = [&](Vec2 to) {
    changes.text.clear();
    pointers.Move(0, to);
    Frames();
    return changes.text;
  };
  EXPECT_EQ(step({450, 500}), "H0.50 D(0.50,0.00) ");
  EXPECT_EQ(step({410, 500}), "H0.00 D(0.00,0.00) ");  // within the dead zone
  EXPECT_EQ(step({400, 460}), "V0.40 D(0.00,0.40) ");  // up the screen is up
  // Three radii up: the base follows to stay one radius behind, and nothing is announced.
  EXPECT_EQ(step({400, 200}), "");
  EXPECT_EQ(stick.Direction(), Vec2(0, 1));
  EXPECT_EQ(background->ScreenRect().Center(), Vec2(400, 300));

  // Lifting the finger keeps the silence: the stick is centred but still reads as announced.
  changes.text.clear();
  pointers.Up(0, {400, 200});
  Frames(2);
  EXPECT_EQ(changes.text, "");
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  EXPECT_FALSE(background->GetGameObject().ActiveSelf());
  // The next press starts with a drag within the threshold: the centred stick is announced once.
  pointers.Down(0, {700, 500});
  Frames(2);
  EXPECT_EQ(changes.text, "V0.00 D(0.00,0.00) ");
}

struct TapCase {
  const char* name;
  std::vector<std::pair<int, int>> presses;  // (down, up) frame numbers, 0.05 s per frame
  bool paused;
  const char* events;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapTest : public StickFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, TapsAndDoubleTaps) {
  auto& stick = MakeCustomStick({.clickThresholdTime = 0.5f, .doubleClickThresholdTime = 0.3f});
  std::string events;
  stick.OnTap().Subscribe([&] { events += "tap "; });
  stick.OnDoubleTap().Subscribe([&] { events += "double "; });
  if (GetParam().paused) engine::Time::SetTimeScale(0.0f);
  int frame = 0;
  for (auto [down, up] : GetParam().presses) {
    for (; frame < down; ++frame) Tick(1, 0.05f);
    pointers.Down(0, {400, 500});
    for (; frame < up; ++frame) Tick(1, 0.05f);
    pointers.Up(0, {400, 500});
  }
  Tick(1, 0.05f);
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Presses, TapTest,
                         ::testing::Values(TapCase{"PressesPairUp",
                                                   {{0, 1}, {4, 5}, {8, 9}, {12, 13}},
                                                   false,
                                                   "tap double tap tap double tap "},
                                           TapCase{"PressesTooFarApart", {{0, 1}, {10, 11}}, false, "tap tap "},
                                           TapCase{"LongPressIsNoTap", {{0, 12}, {14, 15}}, false, "tap "},
                                           TapCase{"WorksWhilePaused", {{0, 1}, {4, 5}}, true, "tap double tap "}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// A device (a gamepad's stick, the keys) goes the same way as a finger on the stick's resting
// centre: the same values, events, knob and base; but its presses never count toward taps.
TEST_F(StickFixture, ADeviceMovesTheStickAsAFingerOnItsCentreWithoutCountingTaps) {
  auto& stick = MakeCustomStick();
  ChangeLog changes(stick);
  std::string taps;
  stick.OnTap().Subscribe([&] { taps += "tap "; });
  stick.OnDoubleTap().Subscribe([&] { taps += "double "; });
  RectTransform& knob = *stick.Handle();
  Frames();
  const Vec2 centre{480, 540};  // the stick's own rect, the left half of the screen

  pointers.Down(0, centre);
  pointers.Move(0, centre + Vec2(50, -30));
  Frames();
  const std::string byFinger = changes.text;
  const Vec2 fingerKnob = knob.AnchoredPosition();
  pointers.Up(0, centre);
  Frames(3);
  changes.text.clear();
  taps.clear();

  stick.DriveByDevice({0.5f, 0.3f});
  Frames();
  EXPECT_EQ(changes.text, byFinger);
  EXPECT_EQ(background->ScreenRect().Center(), centre) << "the base came down at the centre";
  EXPECT_LT(glm::length(knob.AnchoredPosition() - fingerKnob), 1e-3f);
  // Full travel and a corner stay within the move threshold: announced, and the base stays put.
  changes.text.clear();
  stick.DriveByDevice({1.0f, 0.0f});
  Frames();
  stick.DriveByDevice({1.0f, 1.0f});
  Frames();
  EXPECT_EQ(changes.text, "H1.00 D(1.00,0.00) V0.00 D(1.00,0.00) H0.71 D(0.71,0.71) V0.71 D(0.71,0.71) ");
  EXPECT_EQ(background->ScreenRect().Center(), centre);
  // (0, 0) lifts the virtual finger; two quick flicks are no double tap.
  stick.DriveByDevice({0.0f, 0.0f});
  Frames();
  EXPECT_FALSE(background->GetGameObject().ActiveSelf());
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  stick.DriveByDevice({0.0f, 0.6f});
  stick.DriveByDevice({0.0f, 0.0f});
  stick.DriveByDevice({0.0f, 0.6f});
  stick.DriveByDevice({0.0f, 0.0f});
  Frames();
  EXPECT_EQ(taps, "");
  stick.DoubleTapByDevice();
  EXPECT_EQ(taps, "double ");
}

TEST_F(StickFixture, AFingerTakesTheStickFromADevice) {
  auto& stick = MakeCustomStick();
  Frames();
  stick.DriveByDevice({0.5f, 0.0f});
  Frames();
  pointers.Down(0, {300, 300});
  Frames();
  EXPECT_FALSE(stick.IsDrivenByDevice());
  EXPECT_EQ(background->ScreenRect().Center(), Vec2(300, 300)) << "the base jumped to the finger";
  stick.DriveByDevice({0.0f, 1.0f});  // ignored while the finger holds it
  pointers.Move(0, {300, 250});
  Frames();
  EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-4f);
  EXPECT_EQ(stick.Horizontal(), 0.0f);
  pointers.Up(0, {300, 250});
  Frames();
  stick.DriveByDevice({-0.5f, 0.0f});  // the device comes back down on the centre
  Frames();
  EXPECT_TRUE(stick.IsDrivenByDevice());
  EXPECT_NEAR(stick.Horizontal(), -0.5f, 1e-4f);
  EXPECT_EQ(background->ScreenRect().Center(), Vec2(480, 540));
}

TEST_F(StickFixture, ProvidersAnnounceTheStickAndItFindsItsCamera) {
  auto& stick = MakeCustomStick({.cameraId = "StickCamera"});
  auto& direction = stick.GetGameObject().AddComponent<DirectionProviderDataProvider>();
  direction.SetId("LeftDirectionProvider");
  stick.GetGameObject().AddComponent<CustomJoystickDataProvider>().SetId("BackStick");
  container->Inject(stick.GetGameObject());

  EXPECT_EQ(data->GetData<combat::IDirectionProvider>("LeftDirectionProvider"), &stick);
  EXPECT_EQ(data->GetData<CustomJoystick>("BackStick"), &stick);
  EXPECT_EQ(stick.GetCamera(), nullptr);
  auto& camera = Create("camera").AddComponent<engine::render::Camera>();
  data->SetData<engine::render::Camera>("StickCamera", &camera);
  EXPECT_EQ(stick.GetCamera(), &camera);
}

// ---- The workshop's stick.

struct DeflectionCase {
  const char* name;
  Vec2 screen;  // pixels
  Vec2 travel;  // screen pixels, y down
  engine::animation::AnimationCurve curve;
  Vec2 expected;  // y up
};
void PrintTo(const DeflectionCase& c, std::ostream* os) { *os << c.name; }

class DeflectionTest : public InputFixture, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(DeflectionTest, FollowsTheTravelInReferencePixels) {
  screen.Resize(GetParam().screen);
  auto& canvas = MakeCanvas();
  auto& stick = MakeTouchable<Joystick>(
      canvas, {0, 0, 1920, 1080}, "stick",
      JoystickSettings{.radius = 100.0f, .smoothingCurve = GetParam().curve, .interactable = {}});
  RectTransform& knob = MakeRect(stick, {0, 0, 50, 50}, "knob");
  stick.SetStickTransform(&knob);
  const Vec2 start = GetParam().screen * 0.25f;

  pointers.Down(0, start);
  pointers.Move(0, start + GetParam().travel);
  Frames();
  const Vec2 expected = GetParam().expected;
  EXPECT_NEAR(stick.Horizontal(), expected.x, 1e-3f);
  EXPECT_NEAR(stick.Vertical(), expected.y, 1e-3f);
  EXPECT_NEAR(knob.AnchoredPosition().x, expected.x * 100.0f, 1e-2f);
  EXPECT_NEAR(knob.AnchoredPosition().y, -expected.y * 100.0f, 1e-2f);  // canvas units are y down
}

const auto Flat = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
const auto Linear = engine::animation::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

INSTANTIATE_TEST_SUITE_P(
    Travel, DeflectionTest,
    ::testing::Values(DeflectionCase{"HalfSizeScreenDoublesTheTravel", {960, 540}, {30, 0}, Flat, {0.6f, 0.0f}},
                      DeflectionCase{
                          "DiagonalClampsPerAxisThenToLengthOne", {960, 540}, {75, -75}, Flat, {0.7071f, 0.7071f}},
                      DeflectionCase{"CurveShapesTheLength", {1920, 1080}, {0, 50}, Linear, {0.0f, -0.25f}},
                      DeflectionCase{"FarTravelIsFullDeflection", {1920, 1080}, {-3000, 0}, Flat, {-1.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& info) { return std::string(info.param.name); });

// Counts a direction provider's change events and keeps the last direction reported.
struct ChangeCount {
  explicit ChangeCount(combat::IDirectionProvider& provider) {
    provider.OnDirectionChanged().Subscribe([this](Vec2 v) {
      ++count;
      last = v;
    });
  }
  int Take() { return std::exchange(count, 0); }
  int count = 0;
  Vec2 last{-9.0f};
};

// A 0.125 s test frame holds six 0.02 s physics steps (the seventh falls into the next frame).
constexpr int StepsInFirstFrame = 6;

TEST_F(InputFixture, WorkshopStickRepeatsAChangeUntilTheNextDragOrRelease) {
  auto& canvas = MakeCanvas();
  auto& stick = MakeTouchable<Joystick>(canvas, {0, 0, 1920, 1080}, "stick");
  RectTransform& knob = MakeRect(stick, {0, 0, 50, 50}, "knob");
  stick.SetStickTransform(&knob);
  ChangeLog changes(stick);
  ChangeCount count(stick);

  pointers.Down(0, {500, 500});
  pointers.Move(0, {550, 500});
  Frames();  // every physics step after the drag repeats the change
  EXPECT_EQ(count.Take(), StepsInFirstFrame);
  EXPECT_EQ(changes.text.substr(0, changes.text.find("H", 1)), "H0.50 V0.00 D(0.50,0.00) ");
  Frames(2);  // the held finger's next drag equals the cache to the output: quiet
  EXPECT_EQ(count.Take(), 0);

  // A second finger on the stick presses it too, and its drag moves it from its own travel.
  pointers.Move(0, {551, 500});
  pointers.Down(1, {900, 900});
  pointers.Move(1, {900, 600});
  Frames();
  EXPECT_EQ(stick.Direction(), Vec2(0, 1));
  EXPECT_GT(count.Take(), 0);

  // A release centres the knob, and (0, 0) is announced on every step until the stick is dragged
  // again: finger 1, still held, no longer drags it (the press ended with finger 0's up).
  pointers.Up(0, {551, 500});
  Frames();
  EXPECT_EQ(stick.Direction(), Vec2(0, 0));
  EXPECT_EQ(knob.AnchoredPosition(), Vec2(0.0f));
  Frames(2);
  EXPECT_GE(count.Take(), 3 * StepsInFirstFrame);
  EXPECT_EQ(count.last, Vec2(0, 0));
}

}  // namespace
}  // namespace ragduel::input
