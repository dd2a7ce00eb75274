// The input handlers: smoothing toward the stick at the rate the pointer state picks, clamped
// writes, the two-handed mix, the motion difference, freezing while deactivated, and the
// animated direction's change events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/AnimationDirectionProvider.h"
#include "combat/MotionHandler.h"
#include "combat/OnehandedInputHandler.h"
#include "combat/TwohandedInputHandler.h"
#include "engine/platform/ScriptedPointerSource.h"

namespace ragduel::testing {
namespace {

using engine::Vec2;
using engine::animation::AnimatorParameterType;

class InputHandlerFixture : public CombatFixture {
 protected:
  // The base set-up comes first because the application it provides is used on the next line. The
  // animator declares the three parameters that the handlers under test write by name.
  void SetUp() override {
    CombatFixture::SetUp();
    app->AddSystem(pointer);
    animator = &MakeAnimator({{"H", AnimatorParameterType::Float},
                              {"V", AnimatorParameterType::Float},
                              {"Motion", AnimatorParameterType::Float}});
    left = &Create("Left").AddComponent<TestStick>();
    right = &Create("Right").AddComponent<TestStick>();
  }

  // Reads the left stick only. The two rates are passed separately so that a test can tell which
  // one the pointer state picked.
  combat::OnehandedInputHandler& Onehanded(float increase, float decrease) {
    return Create("Onehanded")
        .AddComponent<combat::OnehandedInputHandler>(combat::OnehandedInputHandlerDef{.animator = animator,
                                                                                      .directionProvider = left,
                                                                                      .horizontalKey = "H",
                                                                                      .verticalKey = "V",
                                                                                      .increaseDamping = increase,
                                                                                      .decreaseDamping = decrease,
                                                                                      .pointerSource = &pointer});
  }

  // What reached the animator, after clamping; a handler's own Current() can lie outside this
  // range.
  Vec2 Written() const { return {animator->GetFloat("H"), animator->GetFloat("V")}; }

  engine::platform::ScriptedPointerSource pointer;  // a frame system of the application, which goes first
  engine::animation::Animator* animator = nullptr;
  TestStick* left = nullptr;
  TestStick* right = nullptr;
};

// A single row fixes both rates, the pointer state and the fraction of the way to be covered.
struct SmoothingCase {
  const char* name;
  float increase;  // per second
  float decrease;
  bool held;
  int steps;       // physics steps of 0.02 s after the target is read
  float expected;  // fraction of the way from 0 to the target
};

class SmoothingTest : public InputHandlerFixture, public ::testing::WithParamInterface<SmoothingCase> {};

// Each step moves the value by rate × 0.02 of the remaining gap, capped at the whole gap, so n
// steps leave (1 - rate × 0.02)^n of it. At rate 10 two steps cover 0.2 and then 0.36 of the way,
// which puts H at 0.8 × 0.36 = 0.288.
TEST_P(SmoothingTest, EachPhysicsStepCoversRateTimesStepOfWhatRemains) {
  const SmoothingCase& c = GetParam();
  Onehanded(c.increase, c.decrease);
  // The pointer goes down before the first step and is not released, so the increase rate applies
  // for the whole test. Without it the decrease rate applies.
  if (c.held) pointer.Down(0, {10.0f, 10.0f});
  left->Move({0.8f, -0.4f});
  Step();  // reads the target after the frame's updates; its own physics step saw the old one
  EXPECT_EQ(Written(), Vec2(0.0f));

  Step(c.steps);
  EXPECT_NEAR(animator->GetFloat("H"), 0.8f * c.expected, 1e-5f);
  EXPECT_NEAR(animator->GetFloat("V"), -0.4f * c.expected, 1e-5f);
}

// The first two rows swap rates 50 and 10, so picking the wrong one would cover 50 × 0.02 = 1, the
// whole way, instead of 0.36. At rate 1000 the product is 20, and without a cap the value would
// shoot far past the target.
INSTANTIATE_TEST_SUITE_P(
    Rates, SmoothingTest,
    ::testing::Values(SmoothingCase{"ReleasedUsesTheDecreaseRate", 50.0f, 10.0f, false, 2, 1.0f - 0.8f * 0.8f},
                      SmoothingCase{"HeldUsesTheIncreaseRate", 10.0f, 50.0f, true, 2, 1.0f - 0.8f * 0.8f},
                      SmoothingCase{"SlowRateThreeSteps", 1.0f, 1.0f, false, 3, 1.0f - std::pow(0.98f, 3.0f)},
                      SmoothingCase{"RateTimesStepOfOneJumps", 50.0f, 50.0f, false, 1, 1.0f},
                      SmoothingCase{"RateBeyondOneStillLandsOnTheTarget", 1000.0f, 1000.0f, false, 1, 1.0f},
                      SmoothingCase{"ZeroRateStays", 0.0f, 0.0f, false, 5, 0.0f}),
    CaseName);

// Rate 50 covers the whole gap in one 0.02 s step: the first step reads the stick and the second
// lands on it. Clamping applies to the written copy alone, so later smoothing starts from 1.3 and
// not from 1.
TEST_F(InputHandlerFixture, AnOutOfRangeSourceIsWrittenClampedWhileTheSmoothedValueKeepsIt) {
  auto& handler = Onehanded(50.0f, 50.0f);
  left->Move({1.3f, -2.0f});
  Step(2);
  EXPECT_EQ(Written(), Vec2(1.0f, -1.0f));
  EXPECT_EQ(handler.Current(), Vec2(1.3f, -2.0f));
}

TEST_F(InputHandlerFixture, DeactivatedFreezesTargetAndWritesUntilActivated) {
  auto& handler = Onehanded(50.0f, 50.0f);
  left->Move({0.5f, 0.5f});
  Step(2);
  // By now the target and the written values are all 0.5, which is what the freeze has to
  // preserve.
  handler.Deactivate();
  left->Move({-1.0f, 0.0f});
  animator->SetFloat("H", 0.25f);  // someone else's write survives: the handler writes nothing
  Step(5);
  // At this rate a single active step after reading would have reached (-1, 0), so five steps
  // without a change show that both the reading and the writing have stopped.
  EXPECT_EQ(handler.Target(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(Written(), Vec2(0.25f, 0.5f));

  handler.Activate();
  // The stick was not moved again: the first step after activation reads the position it has held
  // all along, and the second one lands on it.
  Step(2);
  EXPECT_EQ(Written(), Vec2(-1.0f, 0.0f));
}

// Follows one slot through its ways of being filled: by untyped object, by typed setter, from the
// registry, and emptied by destruction. Each part starts from the provider the previous one left
// behind, so the order matters.
TEST_F(InputHandlerFixture, ProviderSlotsTakeProvidersRefuseOtherObjectsAndFollowTheRegistry) {
  auto& handler = Onehanded(1.0f, 1.0f);
  auto refused = handler.SetDirectionProviderObject(animator);
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.ErrorMessage().find("\"DirectionProvider\": expected an IDirectionProvider"), std::string::npos)
      << refused.ErrorMessage();
  EXPECT_EQ(handler.DirectionProvider(), left) << "a refused object leaves the slot as it was";
  // Null is a valid value that clears the slot, unlike an object of the wrong kind, which is
  // refused.
  EXPECT_TRUE(handler.SetDirectionProviderObject(nullptr).Ok());
  EXPECT_EQ(handler.DirectionProvider(), nullptr);

  handler.SetDirectionProvider(right);
  persistence::DataManager registry;
  // Construct ties the slot to the registry entry. An absent entry does not clear the slot, so the
  // right stick stays until something is announced.
  handler.Construct(registry);
  EXPECT_EQ(handler.DirectionProvider(), right) << "nothing announced yet keeps the authored source";
  registry.SetData<combat::IDirectionProvider>("DirectionProvider", left);
  EXPECT_EQ(handler.DirectionProvider(), left);
  // An announcement has no caller to hand an error to, so the wrong kind of object is reported in
  // the log and the left stick stays in place.
  registry.SetData<combat::IDirectionProvider>("DirectionProvider", animator);
  EXPECT_EQ(handler.DirectionProvider(), left);
  EXPECT_TRUE(log.Contains("expected an IDirectionProvider"));

  engine::Destroy(*left);
  // Lets the destruction take effect before the slot is read; the handler must then answer null
  // and not a dangling pointer.
  Tick();
  EXPECT_EQ(handler.DirectionProvider(), nullptr) << "a destroyed stick counts as none";
}

// The target column is the mix before clamping; the test derives the written value from it.
struct TwohandedCase {
  const char* name;
  float leftImpact;
  float rightImpact;
  Vec2 left;
  Vec2 right;
  Vec2 target;
};

class TwohandedTest : public InputHandlerFixture, public ::testing::WithParamInterface<TwohandedCase> {
 protected:
  // Both dampings get the same rate, so the pointer state makes no difference in these tests.
  combat::TwohandedInputHandler& Twohanded(float leftImpact, float rightImpact, float rate) {
    return Create("Twohanded")
        .AddComponent<combat::TwohandedInputHandler>(
            combat::TwohandedInputHandlerDef{.animator = animator,
                                             .leftwardDirectionProvider = left,
                                             .rightwardDirectionProvider = right,
                                             .horizontalKey = "H",
                                             .verticalKey = "V",
                                             .increaseDamping = rate,
                                             .decreaseDamping = rate,
                                             .leftwardImpact = leftImpact,
                                             .rightwardImpact = rightImpact,
                                             .pointerSource = &pointer});
  }
};

// The first frame reads the sticks and the second smooths. At a rate of 1000 the second frame
// covers the whole gap, so the animator can be compared with the clamped target directly.
TEST_P(TwohandedTest, TheTargetMixesBothSticksByTheirImpacts) {
  const TwohandedCase& c = GetParam();
  auto& handler = Twohanded(c.leftImpact, c.rightImpact, 1000.0f);
  left->Move(c.left);
  right->Move(c.right);
  Tick(2);
  EXPECT_NEAR(handler.Target().x, c.target.x, 1e-6f);
  EXPECT_NEAR(handler.Target().y, c.target.y, 1e-6f);
  EXPECT_NEAR(animator->GetFloat("H"), std::clamp(c.target.x, -1.0f, 1.0f), 1e-6f);
  EXPECT_NEAR(animator->GetFloat("V"), std::clamp(c.target.y, -1.0f, 1.0f), 1e-6f);
}

// The unequal row gives x = 0.25 × 1 + 0.75 × 0.6 = 0.7 and y = 0.25 × 0.2 - 0.75 × 1 = -0.7. The
// impacts are not normalised: two impacts of 1 sum to 1.5, which stays in the target and is
// written as 1.
INSTANTIATE_TEST_SUITE_P(
    Impacts, TwohandedTest,
    ::testing::Values(TwohandedCase{"OpposedHalvesCancel", 0.5f, 0.5f, {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}},
                      TwohandedCase{"UnequalWeights", 0.25f, 0.75f, {1.0f, 0.2f}, {0.6f, -1.0f}, {0.7f, -0.7f}},
                      TwohandedCase{"ZeroImpactsIgnoreTheSticks", 0.0f, 0.0f, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}},
                      TwohandedCase{
                          "SumBeyondOneIsWrittenClamped", 1.0f, 1.0f, {0.8f, 0.0f}, {0.7f, 0.0f}, {1.5f, 0.0f}}),
    CaseName);

// TEST_F on a parameterised fixture is fine as long as the body never calls GetParam, which has no
// value here.
TEST_F(TwohandedTest, SmoothsOncePerFrameWithTheFrameTimeAndKeepsItsTargetWhenASourceGoes) {
  auto& handler = Twohanded(1.0f, 0.0f, 4.0f);
  left->Move({1.0f, 0.0f});
  Tick(1, 0.05f);  // reads the target
  Tick(1, 0.05f);  // two physics steps and a half, but one frame: 4 × 0.05 of the way
  // Smoothing in the physics steps instead would give 1 - 0.92 × 0.92 = 0.154 after two of them,
  // so 0.2 tells the two schemes apart.
  EXPECT_NEAR(animator->GetFloat("H"), 0.2f, 1e-6f);

  // With one source gone no new mix is made, although the right stick is still there. The left
  // stick then moves the other way to show that it is no longer read.
  handler.SetLeftwardDirectionProvider(nullptr);
  left->Move({-1.0f, 0.0f});
  Tick(1, 0.05f);
  EXPECT_EQ(handler.Target(), Vec2(1.0f, 0.0f));
  EXPECT_NEAR(animator->GetFloat("H"), 0.2f + 0.8f * 0.2f, 1e-6f) << "still toward the old target";
}

// The expected motion is a signed scalar: positive when the right stick is pushed further,
// negative when the left one is.
struct MotionCase {
  const char* name;
  Vec2 left;
  Vec2 right;
  float motion;
};

class MotionTest : public InputHandlerFixture, public ::testing::WithParamInterface<MotionCase> {
 protected:
  // Writes the single Motion parameter and leaves H and V alone. One rate serves both dampings, as
  // in the two-handed tests.
  combat::MotionHandler& Motion(float rate) {
    return Create("Motion").AddComponent<combat::MotionHandler>(
        combat::MotionHandlerDef{.animator = animator,
                                 .leftwardDirectionProvider = left,
                                 .rightwardDirectionProvider = right,
                                 .motionKey = "Motion",
                                 .increaseDamping = rate,
                                 .decreaseDamping = rate,
                                 .pointerSource = &pointer});
  }
};

TEST_P(MotionTest, MotionIsRightDeflectionLessLeftUnclamped) {
  const MotionCase& c = GetParam();
  Motion(1000.0f);
  left->Move(c.left);
  right->Move(c.right);
  // One step to read the sticks and one to cover the whole gap at a rate of 1000.
  Step(2);
  EXPECT_NEAR(animator->GetFloat("Motion"), c.motion, 1e-6f);
}

// Deflection is the length of the stick vector: in the first row the right one is 1 and the left
// one 0.5, so the motion is 0.5. The diagonal row reaches about 1.41 and must come through whole,
// and the last row shows that direction plays no part.
INSTANTIATE_TEST_SUITE_P(Deflections, MotionTest,
                         ::testing::Values(MotionCase{"RightFurther", {0.3f, 0.4f}, {0.6f, -0.8f}, 0.5f},
                                           MotionCase{"LeftFurther", {-1.0f, 0.0f}, {0.0f, 0.0f}, -1.0f},
                                           MotionCase{"DiagonalBeyondOne", {0.0f, 0.0f}, {1.0f, 1.0f}, std::sqrt(2.0f)},
                                           MotionCase{
                                               "EqualDeflectionsInOtherDirections", {0.0f, 1.0f}, {-1.0f, 0.0f}, 0.0f}),
                         CaseName);

// At rate 10 each physics step covers 0.2 of the gap. The first step reads the target of 1; the
// source is then removed, and the next two steps reach 0.2 and 0.36. Moving the stick back to zero
// must not be noticed.
TEST_F(MotionTest, WithASourceMissingTheSmoothingGoesOnTowardTheOldTarget) {
  auto& handler = Motion(10.0f);
  right->Move({1.0f, 0.0f});
  Step();
  handler.SetRightwardDirectionProvider(nullptr);
  right->Move({0.0f, 0.0f});
  Step(2);
  EXPECT_EQ(handler.TargetDirection(), 1.0f);
  EXPECT_NEAR(animator->GetFloat("Motion"), 1.0f - 0.8f * 0.8f, 1e-6f);
}

class AnimationDirectionTest : public InputHandlerFixture {
 protected:
  // Every announcement lands in one list with a letter for its kind, so the tests can check the
  // order across the three events as well as the values. std::to_string prints six decimals, which
  // is why the expected texts read 0.500000.
  void SetUp() override {
    InputHandlerFixture::SetUp();
    provider = &Create("Animated").AddComponent<combat::RightwardDirectionProvider>();
    provider->OnHorizontalChanged().Subscribe([this](float x) { events.push_back("H " + std::to_string(x)); });
    provider->OnVerticalChanged().Subscribe([this](float y) { events.push_back("V " + std::to_string(y)); });
    provider->OnDirectionChanged().Subscribe(
        [this](Vec2 d) { events.push_back("D " + std::to_string(d.x) + " " + std::to_string(d.y)); });
  }
  combat::AnimationDirectionProvider* provider = nullptr;
  std::vector<std::string> events;
};

// A changed component is followed at once by the combined direction. Two changes in one step
// therefore give H, D, V, D, and the first D already carries the new vertical value because both
// were set before the step.
TEST_F(AnimationDirectionTest, EachChangedComponentIsAnnouncedOnceAtTheNextPhysicsStep) {
  provider->SetVerticalValue(0.5f);
  EXPECT_TRUE(events.empty()) << "announced at the physics step, not at the write";
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"V 0.500000", "D 0.000000 0.500000"}));

  events.clear();
  provider->SetHorizontalValue(-0.25f);
  provider->SetVerticalValue(1.0f);
  Step();
  EXPECT_EQ(events,
            (std::vector<std::string>{"H -0.250000", "D -0.250000 1.000000", "V 1.000000", "D -0.250000 1.000000"}));

  // Starts from an empty list, so any announcement in the next three steps is a repeat of a value
  // already sent.
  events.clear();
  Step(3);
  EXPECT_TRUE(events.empty()) << "unchanged values are not announced again";
}

// Builds a controller with a single state and clip, and binds two of its float tracks to the
// provider by name. The track names here and in BindTo must match, as must the clip name in the
// state and its key in the map.
TEST_F(AnimationDirectionTest, AClipsFloatTracksDriveTheBoundValuesUntilTheProviderGoes) {
  using namespace engine::animation;
  AnimatorController controller;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Swing";
  clip->length = 1.0f;
  // Rises from 0 to 1 over the one-second clip, so the sampled value equals the clip time.
  clip->floats = {FloatTrack{"SwingX", AnimationCurve::Constant(0.0f, 1.0f, 0.0f)},
                  FloatTrack{"SwingY", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)}};
  controller.clips["Swing"] = clip;
  controller.layers = {AnimatorLayer{.name = "Base", .states = {AnimatorState{.name = "Swing", .clip = "Swing"}}}};
  auto& swing = Create("Swing").AddComponent<Animator>();
  ASSERT_TRUE(swing.SetController(std::make_shared<const AnimatorController>(std::move(controller))).Ok());
  provider->BindTo(swing, "SwingX", "SwingY");

  Step(10);
  // Ten steps of 0.02 s bring the clip to about 0.2; the bounds leave room for a few steps of
  // offset at the start.
  EXPECT_GT(provider->Vertical(), 0.1f);
  EXPECT_LT(provider->Vertical(), 0.3f);
  EXPECT_EQ(provider->Horizontal(), 0.0f);
  EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) { return e[0] == 'H'; }))
      << "an unchanging track is never announced";
  // One short of the ten steps, because a first sample of 0 equals the value the provider starts
  // with and is no change.
  EXPECT_GE(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e[0] == 'V'; }), 9);

  // Only the provider's object goes; the animator sits on another one and keeps playing. The
  // pointer in the fixture must not be used after this.
  engine::Destroy(provider->GetGameObject());
  Step(5);  // the animator goes on sampling; the lapsed bindings write nowhere
}

}  // namespace
}  // namespace ragduel::testing
