// Steps: the distance and easing of a step, its refusal by the border and opponent rays, its
// break-off when the opponent comes into the way, by weakness and by death, the sticks' double
// taps, and paused time.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "combat/DeathEffectAttributeHandler.h"
#include "combat/LocomotionHandler.h"
#include "combat/WeaknessEffectAttributeHandler.h"

namespace ragduel::testing {
namespace {

using attributes::EffectsTag;
using engine::Vec3;
using engine::animation::AnimationCurve;
using engine::animation::AnimatorParameterType;

constexpr int EnemyLayer = 9;
constexpr int BorderLayer = 13;
constexpr float StepSize = 0.5f;
constexpr float StepDuration = 0.5f;  // 30 frames of 1/60 s

// Tests build the handler through Locomotion, which needs the animator and fighter from SetUp,
// then drive it with moves or taps and advance time with Tick.
class LocomotionFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    animator = &MakeAnimator({{"BackLocomotion", AnimatorParameterType::Trigger},
                              {"FrontLocomotion", AnimatorParameterType::Trigger},
                              {"Weak", AnimatorParameterType::Int}});
    fighter = MakeFighter();
    Tick();  // a frame has passed: the first step's time advances by a real frame
  }

  // The eyes are made on the first call and reused later. As a child of the fighter, 1 m above its
  // origin, they move and turn with it, so a yaw set on the fighter also turns the direction of a
  // step. The returned definition is a copy that a test may still alter before handing it over.
  combat::LocomotionHandlerDef Def(AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {
    if (!eyes) {
      eyes = &Create("Eyes", &fighter.object->GetTransform()).GetTransform();
      eyes->SetLocalPosition({0.0f, 1.0f, 0.0f});
    }
    return {.locomotionTransform = &fighter.object->GetTransform(),
            .directionTransform = eyes,
            .animator = animator,
            .borderLayerMask = engine::LayerMask::Of({BorderLayer}),
            .enemyLayerMask = engine::LayerMask::Of({EnemyLayer}),
            .backLocomotionKey = "BackLocomotion",
            .frontLocomotionKey = "FrontLocomotion",
            .stepSize = StepSize,
            .stepDuration = StepDuration,
            .animationCurve = std::move(curve)};
  }
  combat::LocomotionHandler& Locomotion(combat::LocomotionHandlerDef def) {
    locomotion = &AddHandler<combat::LocomotionHandler>(fighter, std::move(def));
    return *locomotion;
  }
  combat::LocomotionHandler& Locomotion() { return Locomotion(Def()); }

  // A thin wall whose near face lies `distance` metres from the eyes along `axis`.
  void Wall(Vec3 axis, float distance, int layer) {
    // The centre lies 0.05 m behind the near face because that is the half-thickness: for an axis
    // of (0, 0, 1) the half-extents are (1, 1, 0.05). glm::abs keeps them positive for a backward
    // axis. The eyes must exist already, so Locomotion() or Def() has to be called before this.
    Box("Wall", eyes->Position() + axis * (distance + 0.05f), Vec3(1.0f, 1.0f, 1.0f) - glm::abs(axis) * 0.95f, 0.0f)
        .SetLayer(layer);
  }

  Vec3 Position() const { return fighter.object->GetTransform().Position(); }
  // Reading a trigger also clears it, so a second query reports only what was set since the first.
  bool Triggered(const char* key) { return TakeTrigger(*animator, key); }
  // 35 frames outlast the 30 of a whole step, so this completes a step from whatever point it has
  // reached and leaves spare frames in which an unwanted further movement would show.
  void Finish() { Tick(35); }

  engine::animation::Animator* animator = nullptr;
  Fighter fighter;
  engine::Transform* eyes = nullptr;
  combat::LocomotionHandler* locomotion = nullptr;
};

struct StepCase {
  const char* name;
  float yaw;  // degrees
  bool front;
  AnimationCurve curve;
  // World space, so the yaw is already worked in: stepping back while turned 90 degrees to face +X
  // gives -X.
  Vec3 displacement;  // of the whole step
};

class StepTest : public LocomotionFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, AStepFollowsTheCurveClampedAndEndsOnItsTarget) {
  const StepCase& c = GetParam();
  // Starting away from the origin shows that the step is relative to where the fighter stands, not
  // to the world's centre.
  fighter.object->GetTransform().SetPosition({2.0f, 0.0f, -1.0f});
  fighter.object->GetTransform().SetRotation(engine::EulerDegrees(0.0f, c.yaw, 0.0f));
  auto& handler = Locomotion(Def(c.curve));
  const Vec3 start = Position();
  c.front ? handler.MoveFront() : handler.MoveBack();
  EXPECT_TRUE(handler.IsMoving());
  EXPECT_TRUE(Triggered(c.front ? "FrontLocomotion" : "BackLocomotion"));
  // A query for the other key catches a handler that fires both triggers.
  EXPECT_FALSE(Triggered(c.front ? "BackLocomotion" : "FrontLocomotion"));

  // One frame is 1/60 s of a 0.5 s step, so frame n evaluates the curve at n / 30: frame 15 of the
  // linear curve is 0.5, or 0.25 m. The loop ends two frames early, leaving the landing itself to
  // the stricter check after Finish.
  for (int frame = 1; frame <= 28; ++frame) {
    Tick();
    // The clamp mirrors the rule under test: curve values outside 0 to 1 must not carry the
    // fighter past the target or behind the start.
    const float progress = std::clamp(c.curve.Evaluate(frame / 30.0f), 0.0f, 1.0f);
    const Vec3 expected = start + c.displacement * progress;
    ASSERT_NEAR(glm::distance(Position(), expected), 0.0f, 1e-3f) << "frame " << frame;
  }
  Finish();
  // The tolerance is a hundred times tighter than during the step, because the end is a placement
  // on the target and not a sampled point of the curve.
  EXPECT_NEAR(glm::distance(Position(), start + c.displacement), 0.0f, 1e-5f);
  EXPECT_FALSE(handler.IsMoving());
}

// The overshooting curve runs to 2, so it reaches 1 at frame 15 and the fighter must wait on the
// target for the second half. The undershooting one leaves its first key with a slope of -4 and
// dips below 0 (about -0.4 at a quarter of the time), so the fighter must stay at the start until
// the curve rises above 0 again.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTest,
    ::testing::Values(
        StepCase{"FrontLinear", 0.0f, true, AnimationCurve::Linear(0, 0, 1, 1), {0, 0, StepSize}},
        StepCase{"BackWhileFacingRight", 90.0f, false, AnimationCurve::Linear(0, 0, 1, 1), {-StepSize, 0, 0}},
        StepCase{"FrontEased", 0.0f, true, AnimationCurve::EaseInOut(0, 0, 1, 1), {0, 0, StepSize}},
        StepCase{
            "OvershootingCurveNeverPassesTheTarget", 0.0f, true, AnimationCurve::Linear(0, 0, 1, 2), {0, 0, StepSize}},
        StepCase{"UndershootingCurveNeverGoesBehindTheStart",
                 180.0f,
                 true,
                 AnimationCurve({{0, 0, -4, -4}, {1, 1, 0, 0}}),
                 {0, 0, -StepSize}}),
    CaseName);

struct BlockCase {
  const char* name;
  bool front;
  float distance;  // metres from the eyes to the obstacle
  int layer;
  // Whether the step is expected to take place; false means neither a trigger nor any movement.
  bool steps;
};

class BlockTest : public LocomotionFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTest, AStepIntoTheBorderOrOpponentIsDroppedSilently) {
  const BlockCase& c = GetParam();
  // The handler comes before the wall because building its definition creates the eyes that the
  // wall is measured from.
  auto& handler = Locomotion();
  const Vec3 axis = c.front ? Vec3(0, 0, 1) : Vec3(0, 0, -1);
  Wall(axis, c.distance, c.layer);
  c.front ? handler.MoveFront() : handler.MoveBack();
  Finish();
  // Checked after a full step's time, so a refused step is also shown not to start late. The
  // trigger and the position must agree: an animation without a movement would fail here.
  EXPECT_EQ(Triggered(c.front ? "FrontLocomotion" : "BackLocomotion"), c.steps);
  EXPECT_NEAR(glm::distance(Position(), c.steps ? axis * StepSize : Vec3(0.0f)), 0.0f, 1e-5f);
  EXPECT_FALSE(handler.IsMoving());
}

INSTANTIATE_TEST_SUITE_P(Rays, BlockTest,
                         ::testing::Values(BlockCase{"BorderBehindWithinTheBackRay", false, 0.4f, BorderLayer, false},
                                           BlockCase{"BorderBehindBeyondTheBackRay", false, 0.6f, BorderLayer, true},
                                           BlockCase{"BorderAheadWithinTheFrontRay", true, 0.9f, BorderLayer, false},
                                           BlockCase{"BorderAheadBeyondTheFrontRay", true, 1.1f, BorderLayer, true},
                                           BlockCase{"OpponentAheadWithinTheEnemyRay", true, 0.2f, EnemyLayer, false},
                                           BlockCase{"OpponentBehindWithinTheEnemyRay", false, 0.2f, EnemyLayer, false},
                                           // The ray keeps the step's starting point: the fighter ends 0.1 m from it.
                                           BlockCase{"OpponentBeyondTheRayFromTheStart", true, 0.6f, EnemyLayer, true},
                                           BlockCase{"AnUnmaskedLayerDoesNotBlock", true, 0.2f, engine::DefaultLayer,
                                                     true}),
                         CaseName);

TEST_F(LocomotionFixture, AnOpponentSteppingIntoTheWayStopsTheStepWhereItIs) {
  auto& handler = Locomotion();
  handler.MoveFront();
  Tick(10);
  const Vec3 stopped = Position();
  // Ten of 30 frames bring the fighter to about 0.167 m. The guard makes sure the step is really
  // under way before it is blocked; otherwise the test would pass for a step that never began.
  ASSERT_GT(stopped.z, 0.1f);
  // The eyes have moved with the fighter, so the distance covered is subtracted: 0.25 - 0.167 puts
  // the wall about 0.083 m ahead of them now.
  Wall({0, 0, 1}, 0.25f - stopped.z, EnemyLayer);  // 0.25 m ahead of where the step began
  Tick();
  // Exact equality is meant: the frame that finds the obstacle may not move the fighter even
  // slightly.
  EXPECT_EQ(Position(), stopped);
  EXPECT_FALSE(handler.IsMoving());
  Finish();
  EXPECT_EQ(Position(), stopped) << "no final placement";
}

// The two sticks arrive by different routes, the back one through its setter and the front one
// through the registry when Construct runs.
TEST_F(LocomotionFixture, DoubleTapsStepOneAtATimeAndFollowTheStickSetLast) {
  auto& back = Create("Back").AddComponent<input::CustomJoystick>();
  auto& front = Create("Front").AddComponent<input::CustomJoystick>();
  persistence::DataManager registry;
  registry.SetData<input::CustomJoystick>("FrontJoystick", &front);
  auto& handler = Locomotion();
  handler.SetBackJoystick(&back);
  handler.Construct(registry);

  // The first parentheses fetch the event and the second raise it, so a double tap needs no
  // simulated touches.
  back.OnDoubleTap()();
  Tick(5);
  front.OnDoubleTap()();  // during the step: ignored
  back.OnDoubleTap()();
  Finish();
  EXPECT_NEAR(Position().z, -StepSize, 1e-5f);
  EXPECT_TRUE(Triggered("BackLocomotion"));
  EXPECT_FALSE(Triggered("FrontLocomotion"));

  // The front step starts from -0.5 and so ends at 0, which also shows that the taps ignored
  // earlier were not queued.
  front.OnDoubleTap()();
  Finish();
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f);

  auto& other = Create("Other").AddComponent<input::CustomJoystick>();
  // Replacing the stick after Construct must move the subscription: the old stick has to fall
  // silent and the new one has to step.
  handler.SetBackJoystick(&other);
  back.OnDoubleTap()();
  Finish();
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f) << "the stick left behind no longer steps";
  other.OnDoubleTap()();
  Finish();
  EXPECT_NEAR(Position().z, -StepSize, 1e-5f) << "exactly one step: one subscription";
  // Discards the triggers left by the steps above, so that the check after disabling sees only
  // what the last two taps cause.
  Triggered("BackLocomotion");
  Triggered("FrontLocomotion");

  handler.SetEnabled(false);
  other.OnDoubleTap()();
  front.OnDoubleTap()();
  Finish();
  EXPECT_NEAR(Position().z, -StepSize, 1e-5f);
  EXPECT_FALSE(Triggered("BackLocomotion") || Triggered("FrontLocomotion"));
}

struct EffectCase {
  const char* name;
  bool death;
};

class EffectTest : public LocomotionFixture, public ::testing::WithParamInterface<EffectCase> {};

// Both effects run through the same sequence: they interrupt a step after 10 frames, refuse a new
// one while they last, and allow a full one once lifted.
TEST_P(EffectTest, WeaknessAndDeathBreakOffTheStepAndRefuseStepsUntilLifted) {
  auto& handler = Locomotion();
  if (GetParam().death) {
    // The two effect handlers learn of the locomotion handler differently: death takes a list
    // through a setter, weakness a pointer in its definition.
    AddHandler<combat::DeathEffectAttributeHandler>(fighter).SetAbstractHandlers({&handler});
  } else {
    AddHandler<combat::WeaknessEffectAttributeHandler>(
        fighter, combat::WeaknessEffectAttributeHandlerDef{
                     .animator = animator, .locomotionHandler = &handler, .effectKey = "Weak", .effectTime = 1.0f});
  }
  handler.MoveFront();
  Tick(10);
  const Vec3 stopped = Position();
  if (GetParam().death) {
    fighter.body->AddAttribute<EffectsTag, attributes::DeathEffectAttribute>();
  } else {
    fighter.body->AddAttribute<EffectsTag, attributes::WeaknessEffectAttribute>();
  }
  // The effect deactivates the handler within the call that adds the attribute. The step itself is
  // checked one frame later.
  ASSERT_FALSE(handler.IsActive());
  Tick();
  EXPECT_FALSE(handler.IsMoving());
  // With the 10 frames before the effect this passes the step's 30, so a step still running would
  // have landed. It is also only 31 frames, about 0.52 s, into the 1 s stun, so the refusal below
  // is tested while the weakness holds.
  Tick(30);
  EXPECT_EQ(Position(), stopped) << "no final placement";
  // Clears the first step's trigger, which would otherwise look like one from the refused step.
  Triggered("FrontLocomotion");
  handler.MoveFront();
  EXPECT_FALSE(Triggered("FrontLocomotion"));
  EXPECT_FALSE(handler.IsMoving());

  if (GetParam().death) {
    fighter.body->RemoveAttribute<EffectsTag, attributes::DeathEffectAttribute>();
  } else {
    // 31 + 60 frames are about 1.52 s, just past 1 s of stun and 0.5 s of recovery.
    Tick(60);  // the stun and its recovery lift the weakness
  }
  ASSERT_TRUE(handler.IsActive());
  handler.MoveFront();
  Finish();
  // The new step is a whole one from where the old one broke off, about 0.167 + 0.5 m, not the
  // remainder of the old one.
  EXPECT_NEAR(Position().z, stopped.z + StepSize, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest,
                         ::testing::Values(EffectCase{"Weakness", false}, EffectCase{"Death", true}), CaseName);

TEST_F(LocomotionFixture, PausedTimeFreezesAStepThatResumesWithTime) {
  auto& handler = Locomotion();
  handler.MoveFront();
  Tick(10);
  engine::Time::SetTimeScale(0.0f);
  Tick();  // places the fighter where the last running frame's time had brought it
  const Vec3 frozen = Position();
  // At normal speed 60 frames would finish the step twice over, so standing still here can only
  // come from the paused time.
  Tick(60);
  EXPECT_EQ(Position(), frozen);
  EXPECT_TRUE(handler.IsMoving());
  engine::Time::SetTimeScale(1.0f);
  Finish();
  EXPECT_NEAR(Position().z, StepSize, 1e-5f);
}

TEST_F(LocomotionFixture, AStepOfNoDurationLandsAtOnceEvenWhilePaused) {
  combat::LocomotionHandlerDef def = Def();
  // Progress is elapsed time over duration, which has no usable value at zero, so this case has to
  // land without dividing.
  def.stepDuration = 0.0f;
  auto& handler = Locomotion(std::move(def));
  engine::Time::SetTimeScale(0.0f);
  handler.MoveFront();
  // No Tick has run since the move, so the landing must happen inside the MoveFront call. The step
  // back below relies on the same.
  EXPECT_NEAR(Position().z, StepSize, 1e-5f);
  EXPECT_FALSE(handler.IsMoving()) << "0 / 0 would never reach the end";
  handler.MoveBack();
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace ragduel::testing
