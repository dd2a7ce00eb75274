/*
 * Checks what an animator gives out as it is stepped: fired events, values pushed through float
 * bindings, log messages, the mixed pose with its entries version, and the normalized time. A test
 * builds a controller, installs it with Use, which demands that it is accepted, then steps by
 * chosen amounts and reads the results. Ramp clips turn the bone at an even rate, so an angle also
 * tells the clip time: 45 degrees on a 0 to 90 ramp is half way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "AnimatorFixture.h"

namespace ragduel::engine::animation {
namespace {

using namespace testing;
using Type = AnimatorParameterType;

// Event names gather in one list. Record has to come before the steps whose events count, and
// TakeEvents empties the list, so each comparison sees just what fired since the one before.
class AnimatorOutput : public AnimatorFixture {
 protected:
  // One state playing `clip`.
  void Play(std::shared_ptr<AnimationClip> clip) {
    AnimatorController controller;
    controller.clips = {{clip->name, clip}};
    controller.layers = {{"Base", 1, "", {State("Only", clip->name)}, {}}};
    Use(controller);
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
  void Record() {
    animator.OnAnimationEvent.Subscribe([this](const AnimationEvent& e) { events.push_back(e.name); });
  }
  std::vector<std::string> events;
};

TEST_F(AnimatorOutput, LoopingClipFiresEachEventOncePerPassInTimeOrder) {
  Play(RampClip("loop", 1.0f, true, 0, 90, {{0.0f, "a"}, {0.25f, "b"}, {0.5f, "c"}, {1.0f, "end"}}));
  Record();
  struct Row {
    float step;
    std::vector<std::string> fired;
  };
  // The rows share one running clock: 0.25, 0.5, 0.5, 1.1 and 3.1 s. The fourth step covers 0.5 to
  // 1.1 and meets the end and the new start, but not 0.25; the last covers 1.1 to 3.1 and meets
  // each event twice.
  const std::vector<Row> rows = {
      {0.25f, {"a", "b"}},                                   // the first step includes time 0
      {0.25f, {"c"}},                                        // (0.25, 0.5]: "b" is not passed again
      {0.0f, {}},                                            // a zero step fires nothing again
      {0.6f, {"end", "a"}},                                  // over the loop point: the end, then the next start
      {2.0f, {"b", "c", "end", "a", "b", "c", "end", "a"}},  // two passes in one step
  };
  for (const Row& row : rows) {
    animator.Step(row.step);
    EXPECT_EQ(TakeEvents(), row.fired) << "step of " << row.step;
  }
}

TEST_F(AnimatorOutput, OneShotClipFiresItsEndEventOnceAndNamedCallbacksGetTheParameter) {
  Play(RampClip("swing", 0.5f, false, 0, 90, {{0.0f, "start"}, {0.2f, "hit", 7}, {0.5f, "end"}}));
  Record();
  int hits = 0, parameter = 0;
  animator.SubscribeEvent("hit", [&](const AnimationEvent& e) { ++hits, parameter = e.intParameter; });
  // Fails the test if it is ever called. Removing it before the first step must leave the other
  // "hit" callback in place, which the count of one hit shows.
  const SubscriptionId gone = animator.SubscribeEvent("hit", [&](const AnimationEvent&) { ADD_FAILURE(); });
  animator.UnsubscribeEvent("hit", gone);
  animator.Step(0.3f);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"start", "hit"}));
  Steps(3, 0.3f);  // the clip stays at its end
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"end"}));
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(parameter, 7);
}

// A direction provider whose animated field is private and written only through its binding.
class AnimatedDirection : public Component {
 public:
  void BindTo(Animator& animator, int& writes) {
    // The last argument makes this component the owner of the binding, so the setter, which
    // captures this, must stop running once it is destroyed. The captured counter belongs to the
    // caller and has to outlive the binding.
    animator.BindFloat(
        "DirectionProvider._horizontalValue", [this, &writes](float v) { _horizontalValue = v, ++writes; }, this);
  }
  float Horizontal() const { return _horizontalValue; }

 private:
  // Starts outside the 0 to 1 range of the test's curve, so a field never written can be told from
  // a written 0.
  float _horizontalValue = -1.0f;
};

TEST_F(AnimatorOutput, FloatBindingReceivesTheCurveValueUntilItsOwnerIsDestroyed) {
  auto clip = RampClip("aim", 1.0f, false, 0, 0);
  // At 0.25 this gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, where a straight line gives 0.25. At
  // 0.5 both give 0.5, so only the first step tells them apart.
  clip->floats.push_back({"DirectionProvider._horizontalValue", AnimationCurve::EaseInOut(0, 0, 1, 1)});
  Play(clip);
  auto& direction = Create("Provider").AddComponent<AnimatedDirection>();
  int writes = 0;
  direction.BindTo(animator, writes);
  animator.Step(0.25f);
  EXPECT_NEAR(direction.Horizontal(), 0.15625f, 1e-6f);  // the ease curve, not a straight line
  EXPECT_NEAR(animator.CurrentPose().floats.at("DirectionProvider._horizontalValue"), 0.15625f, 1e-6f);
  animator.Step(0.25f);
  EXPECT_NEAR(direction.Horizontal(), 0.5f, 1e-6f);
  Destroy(direction.GetGameObject());
  // Lets the destruction take effect; the direction reference must not be used after this. The
  // counter lives in the test, so it can still be read, and it must stay at the two earlier
  // writes.
  Tick();
  animator.Step(0.25f);  // the provider's memory is gone: its setter must not run
  EXPECT_EQ(writes, 2);
}

TEST_F(AnimatorOutput, UnknownOrMistypedParametersAndUnboundPropertiesAreReportedOnce) {
  auto clip = RampClip("aim", 1.0f, true, 0, 0);
  clip->floats.push_back({"Missing._value", AnimationCurve::Constant(0, 1, 1)});
  AnimatorController controller;
  controller.parameters = {Param("attack", Type::Trigger)};
  controller.clips = {{"aim", clip}};
  controller.layers = {{"Base", 1, "", {State("Only", "aim")}, {}}};
  Use(controller);
  // The same faults are made on five frames, yet each message is expected once. The missing float
  // is both set and read, ten calls for one message, and reading it gives 0, not the 0.5 just
  // passed in.
  for (int frame = 0; frame < 5; ++frame) {
    animator.SetFloat("Horizontal", 0.5f);
    animator.SetInteger("attack", 3);
    EXPECT_EQ(animator.GetFloat("Horizontal"), 0.0f);
    animator.Step(0.02f);
  }
  EXPECT_EQ(log.Count(LogLevel::Error, "Animator parameter \"Horizontal\" does not exist"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Animator parameter \"attack\" is of type trigger, not int"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animated property \"Missing._value\" has no binding"), 1);
  EXPECT_FALSE(animator.IsTriggerSet("attack"));
}

TEST_F(AnimatorOutput, AnimationSetReplacesClipsByNameAtTheSamePhase) {
  Play(RampClip("idle", 1.0f, true, 0, 90));
  animator.Step(0.5f);
  ASSERT_NEAR(ArmDegrees(), 45.0f, 1e-3f);
  auto shield = std::make_shared<AnimationSet>();
  shield->name = "Shield";
  // Overrides are matched by the name of the controller's clip, not that of the new clip. "sprint"
  // has no match and is reported, but it does not stop the "idle" override.
  shield->overrides = {{"idle", RampClip("idle_shield", 2.0f, true, 0, -90)}, {"sprint", PoseClip("sprint", 5)}};
  animator.SetAnimationSet(shield);
  // A zero step samples the pose again without moving the clock, so the new clip shows at the
  // phase already reached.
  animator.Step(0.0f);
  EXPECT_NEAR(ArmDegrees(), -45.0f, 1e-3f);  // half of the 2 s shield idle
  EXPECT_EQ(log.Count(LogLevel::Error, "Animation set \"Shield\": clip \"sprint\" is not played by the controller"), 1);
  animator.SetAnimationSet(nullptr);
  animator.Step(0.0f);
  EXPECT_NEAR(ArmDegrees(), 45.0f, 1e-3f);
}

TEST_F(AnimatorOutput, OverrideLayerBlendsOnlyTheBonesItAnimates) {
  auto base = PoseClip("base", 0);
  base->bones.push_back({"Spine", {{0.0f, AboutZ(20)}}});
  AnimatorController controller;
  controller.clips = {{"base", base}, {"raise", PoseClip("raise", 90)}};
  controller.layers = {{"Base", 1, "", {State("Stand", "base")}, {}},
                       {"Arms", 0.5f, "", {State("Raise", "raise")}, {}}};
  Use(controller);
  const std::vector<std::pair<float, float>> rows = {{0.5f, 45.0f}, {0.0f, 0.0f}, {1.0f, 90.0f}};
  for (auto [weight, arm] : rows) {
    animator.SetLayerWeight(1, weight);
    animator.Step(0.1f);
    EXPECT_NEAR(ArmDegrees(), arm, 1e-3f) << "layer weight " << weight;
    EXPECT_NEAR(ZDegrees(animator.CurrentPose(), "Spine"), 20.0f, 1e-3f) << "layer weight " << weight;
  }
}

// A reader (the puppet's pose source) looks a bone's entry up once and reads it every step for
// as long as the entries version stands; a bone coming or going must change the version.
TEST_F(AnimatorOutput, PoseEntriesKeepTheirPlaceUntilTheAnimatedBonesChange) {
  AnimatorController controller;
  controller.clips = {{"swing", RampClip("swing", 1.0f, true, 0, 90)},
                      {"grip", RampClip("grip", 1.0f, true, 30, 30, {}, "Hand")}};
  controller.layers = {{"Base", 1, "", {State("Swing", "swing")}, {}},
                       {"Hands", 0.0f, "", {State("Grip", "grip")}, {}}};
  Use(controller);
  animator.Step(0.25f);
  const std::uint64_t armOnly = animator.PoseEntriesVersion();
  // A reference into the pose, not a copy. It holds only while the entries version is unchanged,
  // which is why the version is asserted before the reference is read again.
  const Quat& arm = animator.CurrentPose().boneRotations.at("Arm");
  animator.Step(0.25f);
  ASSERT_EQ(animator.PoseEntriesVersion(), armOnly);
  EXPECT_NEAR(glm::degrees(2.0f * std::atan2(arm.z, arm.w)), 45.0f, 1e-3f) << "the entry found earlier reads this step";
  EXPECT_FALSE(animator.CurrentPose().boneRotations.contains("Hand"));

  // Raising the weight from 0 gives "Hand" an entry and so changes the version. From here the arm
  // is looked up afresh: 0.75 * 90 = 67.5.
  animator.SetLayerWeight(1, 1.0f);
  animator.Step(0.25f);
  const std::uint64_t withHand = animator.PoseEntriesVersion();
  EXPECT_NE(withHand, armOnly);
  EXPECT_NEAR(ZDegrees(animator.CurrentPose(), "Hand"), 30.0f, 1e-3f);
  EXPECT_NEAR(ArmDegrees(), 67.5f, 1e-3f);

  animator.SetLayerWeight(1, 0.0f);
  animator.Step(0.25f);
  EXPECT_NE(animator.PoseEntriesVersion(), withHand);
  EXPECT_FALSE(animator.CurrentPose().boneRotations.contains("Hand"));
}

TEST_F(AnimatorOutput, SpeedsMultiplyAndNeverRunBackwards) {
  AnimatorController controller;
  controller.parameters = {Param("pace", Type::Float)};
  controller.clips = {{"walk", RampClip("walk", 1.0f, true, 0, 90)}};
  AnimatorState walk = State("Walk", "walk");
  walk.speed = 0.5f;
  walk.speedParameter = "pace";
  controller.layers = {{"Base", 1, "", {walk}, {}}};
  Use(controller);
  // Gain is step * animator speed * state speed * pace over a 1 s clip: the third row is 0.5 * 2 *
  // 0.5 * 3 = 1.5. A negative or NaN factor gives 0, and the last row repeats the first to show
  // the clock still runs.
  const std::vector<std::tuple<float, float, double>> rows = {
      // animator speed, pace, normalized time gained by a 0.5 s step
      {1.0f, 1.0f, 0.25}, {2.0f, 1.0f, 0.5},          {2.0f, 3.0f, 1.5}, {-1.0f, 1.0f, 0.0},
      {1.0f, -4.0f, 0.0}, {1.0f, std::nanf(""), 0.0},  // a NaN pace stops the clock without spoiling it
      {1.0f, 1.0f, 0.25}};
  for (auto [speed, pace, gained] : rows) {
    animator.SetSpeed(speed);
    animator.SetFloat("pace", pace);
    // The clock runs on from row to row and counts whole passes, so it goes past 1 and the gain
    // has to be taken as a difference.
    const double before = animator.NormalizedTime();
    animator.Step(0.5f);
    EXPECT_NEAR(animator.NormalizedTime() - before, gained, 1e-9) << speed << " x " << pace;
  }
}

// The hooks step the animator by the clock of its update mode; a paused game (time scale 0)
// still plays animators that run on unscaled time, as screens do.
TEST_F(AnimatorOutput, UpdateModeChoosesTheClock) {
  struct Row {
    AnimatorUpdateMode mode;
    float timeScale;
    double expected;  // normalized time after three frames of 0.02 s of a 1 s clip
  };
  const std::vector<Row> rows = {
      {AnimatorUpdateMode::Fixed, 1.0f, 0.06},         {AnimatorUpdateMode::Fixed, 0.0f, 0.0},
      {AnimatorUpdateMode::Frame, 1.0f, 0.06},         {AnimatorUpdateMode::Frame, 0.5f, 0.03},
      {AnimatorUpdateMode::UnscaledFrame, 0.0f, 0.06},
  };
  for (const Row& row : rows) {
    // A new controller for each row starts the normalized time at 0 again, so the expected values
    // are totals, not gains.
    Play(RampClip("loop", 1.0f, true, 0, 90));
    animator.SetUpdateMode(row.mode);
    Time::SetTimeScale(row.timeScale);
    Tick(3, 0.02f);
    EXPECT_NEAR(animator.NormalizedTime(), row.expected, 1e-5) << static_cast<int>(row.mode) << " at " << row.timeScale;
  }
}

}  // namespace
}  // namespace ragduel::engine::animation
