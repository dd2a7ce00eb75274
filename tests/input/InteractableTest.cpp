// The pointer state machine of a touchable object, driven end to end: scripted fingers, the
// input manager's routing, the object's events.
#include "InputFixture.h"

namespace ragduel::input {
namespace {

using engine::Vec2;

constexpr Vec2 OnButton{200, 150};  // the button covers (100, 100) to (300, 200)
constexpr Vec2 OffButton{800, 800};
constexpr Vec2 Nowhere{50, 50};

struct Step {
  enum Kind { Down, Move, Up, Wait, Pause, Interactive, Active } kind;
  int finger = 0;
  Vec2 at{0.0f};
  int frames = 1;  // frames ticked after the step
  bool flag = false;
};
Step DownAt(Vec2 at, int frames = 1, int finger = 0) { return {Step::Down, finger, at, frames}; }
Step MoveTo(Vec2 at, int frames = 1, int finger = 0) { return {Step::Move, finger, at, frames}; }
Step UpAt(Vec2 at, int frames = 1, int finger = 0) { return {Step::Up, finger, at, frames}; }
Step Wait(int frames) { return {Step::Wait, 0, {}, frames}; }
Step Paused() { return {Step::Pause, 0, {}, 0}; }
Step SetInteractive(bool on) { return {Step::Interactive, 0, {}, 0, on}; }
Step SetShown(bool on) { return {Step::Active, 0, {}, 0, on}; }

struct Case {
  const char* name;
  std::vector<Step> steps;
  const char* events;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InteractableTest : public InputFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(InteractableTest, EventSequence) {
  auto& canvas = MakeCanvas();
  auto& button = MakeTouchable(canvas, {100, 100, 200, 100}, "button");
  EventLog log;
  log.Attach(button);
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Down:
        pointers.Down(step.finger, step.at);
        break;
      case Step::Move:
        pointers.Move(step.finger, step.at);
        break;
      case Step::Up:
        pointers.Up(step.finger, step.at);
        break;
      case Step::Wait:
        break;
      case Step::Pause:
        engine::Time::SetTimeScale(0.0f);
        break;
      case Step::Interactive:
        button.SetIsInteractable(step.flag);
        break;
      case Step::Active:
        button.SetActive(step.flag);
        break;
    }
    Frames(step.frames);
  }
  EXPECT_EQ(log.Text(), GetParam().events);
}

// One frame is 0.125 s: a press from frame 1 to frame 5 lasts exactly 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Presses, InteractableTest,
    ::testing::Values(
        Case{"ShortStillPressClicks", {DownAt(OnButton), UpAt(OnButton)}, "down up click"},
        Case{"PressOfExactlyTheClickTimeClicks", {DownAt(OnButton, 4), UpAt(OnButton)}, "down drag up click"},
        Case{"PressOneFrameLongerDoesNot", {DownAt(OnButton, 5), UpAt(OnButton)}, "down drag up"},
        Case{"HeldPressHoldsOnceAndDoesNotClick", {DownAt(OnButton, 10), UpAt(OnButton)}, "down drag hold drag up"},
        // Press time counts scaled time: paused, it does not grow, so no hold, and the release clicks.
        Case{"NoHoldWhilePaused", {Paused(), DownAt(OnButton, 10), UpAt(OnButton)}, "down drag up click"},
        Case{"TravelOfExactlyTheClickOffsetClicks",
             {DownAt(OnButton), MoveTo(OnButton + Vec2(3, 4)), UpAt(OnButton + Vec2(3, 4))},
             "down drag up click"},
        Case{"TravelBeyondTheClickOffsetDoesNot",
             {DownAt(OnButton), MoveTo(OnButton + Vec2(0, 6)), UpAt(OnButton + Vec2(0, 6))},
             "down drag up"},
        Case{"LeavingBeforeReleaseKeepsDragAndUp",
             {DownAt(OnButton), MoveTo(OffButton), UpAt(OffButton)},
             "down exit drag up"},
        Case{
            "DownOverNothingThenOntoTheButtonOnlyEnters", {DownAt(Nowhere), MoveTo(OnButton), UpAt(OnButton)}, "enter"},
        Case{"HoverFirstSampleSendsNoEnter",
             {MoveTo(OnButton), MoveTo(OnButton + Vec2(5, 0)), MoveTo(OffButton), MoveTo(OnButton)},
             "exit enter"},
        // Any finger's down presses anew (the press time restarts) and any finger's up ends the press.
        Case{"SecondFingerPressesAnewAndItsUpEndsThePress",
             {DownAt(OnButton), DownAt(OnButton + Vec2(20, 0), 1, 1), UpAt(OnButton + Vec2(20, 0), 9, 1),
              UpAt(OnButton)},
             "down down drag up click"},
        Case{"UpWithoutDownDoesNothing", {UpAt(OnButton)}, ""},
        // Not interactable: the up is ignored and the press goes on, so the hold fires once the
        // object is interactable again (its press time counts only then).
        Case{"NonInteractableMidPressIgnoresTheUpAndStaysPressed",
             {DownAt(OnButton), SetInteractive(false), UpAt(OnButton), SetInteractive(true), Wait(10),
              DownAt(OnButton), UpAt(OnButton)},
             "down hold down up click"},
        Case{"NonInteractableMidPressEndsWithTheFirstUpAfterward",
             {DownAt(OnButton), SetInteractive(false), Wait(2), SetInteractive(true), UpAt(OnButton)},
             "down up click"},
        // A disable changes nothing: the finger still leaves, lifts and clicks the hidden object.
        Case{"HiddenMidPressStillTakesTheUp",
             {DownAt(OnButton), SetShown(false), UpAt(OnButton), SetShown(true), Wait(10)},
             "down exit up click"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::input
