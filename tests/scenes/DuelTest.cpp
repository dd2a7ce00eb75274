// Whole duels as the game builds them: what a stun does to a fighter, how soon it can come back,
// and what the referee counts. The player's side is the stick bot, through the input manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ScenesFixture.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "engine/agents/Agents.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "input/InputManager.h"
#include "scenes/Duel.h"
#include "scenes/FighterAnimator.h"
#include "scenes/FighterParameters.h"
#include "scenes/StickBot.h"
#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;

constexpr float StepSeconds = 0.02f;

// Answers every decision with the same actions and counts the decisions.
class FixedPolicy : public agents::IPolicy {
 public:
  explicit FixedPolicy(std::vector<int> answer) : actions(std::move(answer)) {}
  void Decide(const agents::DecisionStep&, agents::ActionBuffers& out) override {
    ++decisions;
    std::copy(actions.begin(), actions.end(), out.DiscreteActions().begin());
  }
  void OnEpisodeEnd(const agents::EpisodeEnd&) override {}
  int decisions = 0;
  std::vector<int> actions;
};

class DuelTest : public TouchFixture {
 protected:

  // A duel from `fighters` (the shared template unless given); the opponent stands still until
  // its requesters are switched on again.
  Duel& Build(const FighterTemplate* fighters = nullptr, bool endMoments = true) {
    DuelOptions options{.contentRoot = ContentRoot,
                        .timeLimitSeconds = 600.0f,
                        .pointerSource = &fingers,
                        .inject = {},
                        .level = nullptr};
    options.endMoments = endMoments;
    auto built = BuildDuel(*scene, fighters ? *fighters : *fighterTemplate, options);
    EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
    Duel& duel = *built.Value();
    duel.OpponentCombat()->FightRequester()->SetEnabled(false);
    duel.OpponentCombat()->LocomotionRequester()->SetEnabled(false);
    return duel;
  }
  void Bot(Duel& duel, std::uint64_t seed = 3) { duel.GetGameObject().AddComponent<StickBot>(duel, fingers, seed); }
  // Runs physics steps until `done` or `seconds` have passed; false on the time-out.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int step = 0; step < static_cast<int>(seconds / StepSeconds); ++step) {
      if (done()) return true;
      ContentFixture::Step(1);
    }
    return done();
  }
  static float Distance(const Duel& duel) {
    return glm::distance(duel.Player()->GetGameObject().GetTransform().Position(),
                         duel.Opponent()->GetGameObject().GetTransform().Position());
  }
  static bool Weak(const scenes::Fighter& fighter) {
    return fighter.GetBody()->ContainAttribute<attributes::EffectsTag, attributes::WeaknessEffectAttribute>();
  }
  static void MakeWeak(const scenes::Fighter& fighter) {
    fighter.GetBody()->AddAttribute<attributes::EffectsTag, attributes::WeaknessEffectAttribute>();
  }
  static bool Attacking(const scenes::Fighter& fighter) {
    const animation::Animator& animator = *fighter.GetAnimator();
    for (int layer : {1, 2})
      if (animator.CurrentStateName(layer).find("Attack") != std::string_view::npos) return true;
    return false;
  }
  // The opponent swings both arms at every decision, five times a second.
  static std::shared_ptr<FixedPolicy> SwingAlways(Duel& duel) {
    auto always = std::make_shared<FixedPolicy>(std::vector<int>{1, 1});
    FighterCombat& combat = *duel.OpponentCombat();
    combat.Fight()->SetPolicy(always);
    combat.FightRequester()->SetDecisionPeriod(10);
    combat.FightRequester()->SetEnabled(true);
    return always;
  }
  // A copy of the template whose stuns last `seconds`, so a test can watch one for long.
  static FighterTemplate LongStuns(float seconds) {
    FighterTemplate copy = *fighterTemplate;
    copy.config.combat.weaknessTime = seconds;
    return copy;
  }

};

// The arm bones' targets as the animator poses them.
std::vector<Quat> ArmPose(const scenes::Fighter& fighter) {
  std::vector<Quat> pose;
  for (const char* bone : {"UpperArm.L", "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R"})
    pose.push_back(fighter.GetAnimator()->CurrentPose().boneRotations.at(bone));
  return pose;
}

float Turn(const std::vector<Quat>& a, const std::vector<Quat>& b) {
  float largest = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i)
    largest = std::max(largest, 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a[i], b[i])))));
  return largest;
}

struct StunCase {
  const char* name;
  bool weak;
};

class PlayerStunTest : public DuelTest, public ::testing::WithParamInterface<StunCase> {};

// The bot swings at a still opponent in reach for six seconds. Stunned, its arms hang whatever
// the sticks say and its blades, charged or not, land nothing; otherwise the same swings land.
TEST_P(PlayerStunTest, AStunnedFighterHangsItsArmsAndLandsNoHit) {
  const FighterTemplate fighters = LongStuns(30.0f);
  Duel& duel = Build(&fighters);
  Bot(duel);
  ASSERT_TRUE(RunUntil([&] { return Distance(duel) < 1.5f; }, 20.0f)) << "the bot never stepped in";
  int hits = 0;
  bool charged = false;
  for (Hand hand : {Hand::Left, Hand::Right})
    duel.Player()->Mount(hand).damageProvider->OnDamageProvided().Subscribe([&hits](float) { ++hits; });
  if (GetParam().weak) MakeWeak(*duel.Player());
  ContentFixture::Step(40);  // the arms sink
  const std::vector<Quat> sunk = ArmPose(*duel.Player());
  hits = 0;
  float turned = 0.0f;
  for (int step = 0; step < 300; ++step) {
    ContentFixture::Step(1);
    turned = std::max(turned, Turn(sunk, ArmPose(*duel.Player())));
    for (Hand hand : {Hand::Left, Hand::Right})
      charged = charged || duel.Player()->Mount(hand).damageProvider->CurrentCharge() > 0.0f;
  }
  ASSERT_EQ(Weak(*duel.Player()), GetParam().weak);
  EXPECT_TRUE(charged) << "the sticks never charged a blade";
  EXPECT_LT(Distance(duel), 1.7f);
  if (GetParam().weak) {
    EXPECT_EQ(hits, 0);
    EXPECT_LT(turned, 0.01f) << "radians";
    for (int layer : {1, 2}) EXPECT_TRUE(duel.Player()->GetAnimator()->CurrentStateName(layer).ends_with("Stunned"));
  } else {
    EXPECT_GT(hits, 0);
    EXPECT_GT(turned, 0.3f) << "radians";
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerStunTest,
                         ::testing::Values(StunCase{"Stunned", true}, StunCase{"Standing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attacks asked of a stunned opponent's animator at every step, as its fight agent may ask them:
// while stunned neither arm starts one, and none is kept for when the arms come back; asked
// again then, it swings.
TEST_F(DuelTest, AStunnedOpponentStartsNoAttackAndKeepsNoneForLater) {
  const FighterTemplate fighters = LongStuns(3.0f);
  Duel& duel = Build(&fighters);
  MakeWeak(*duel.Opponent());
  animation::Animator& animator = *duel.Opponent()->GetAnimator();
  const auto stunned = [&] { return animator.GetInteger(FighterParameters::Weakness) == 1; };
  const auto ask = [&] {
    animator.SetTrigger(FighterParameters::LeftwardAttack);
    animator.SetInteger(FighterParameters::LeftwardAttackType, 3);
    animator.SetTrigger(FighterParameters::RightwardAttack);
    animator.SetInteger(FighterParameters::RightwardAttackType, 5);
  };
  ASSERT_TRUE(RunUntil(stunned, 0.1f));
  int attackingSteps = 0, asked = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        attackingSteps += Attacking(*duel.Opponent());
        if (!stunned()) return true;
        ask();
        ++asked;
        return false;
      },
      10.0f));
  EXPECT_GT(asked, 100);
  EXPECT_EQ(attackingSteps, 0);
  // The arms rise for a moment first; nothing kept would start after it either.
  EXPECT_FALSE(RunUntil([&] { return Attacking(*duel.Opponent()); }, 2.0f)) << "an attack kept from the stun";
  ask();
  EXPECT_TRUE(RunUntil([&] { return Attacking(*duel.Opponent()); }, 0.2f));
}

// Swinging without a pause on the last of its stamina runs it out; once it has recovered, the
// fighter can swing for a good while before the next stun can begin.
TEST_F(DuelTest, AfterAStunAFighterHasAStretchOfActionBeforeTheNext) {
  Duel& duel = Build();
  SwingAlways(duel);
  duel.Opponent()->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::StaminaAttribute>()->SetValue(3.0f);
  ASSERT_TRUE(RunUntil([&] { return Weak(*duel.Opponent()); }, 10.0f)) << "swinging never tired the opponent";
  ASSERT_TRUE(RunUntil([&] { return !Weak(*duel.Opponent()); }, 10.0f));
  const int swingsBefore = duel.Stats().enemySwings;
  int steps = 0;
  RunUntil(
      [&] {
        ++steps;
        return Weak(*duel.Opponent());
      },
      60.0f);
  EXPECT_GE(steps * StepSeconds, 2.0f) << "seconds of action between two stuns";
  EXPECT_GE(duel.Stats().enemySwings - swingsBefore, 4) << "swings in that stretch";
}

// An opponent holding a two-handed weapon swings it with its attacks, both hands on it: the tip
// sweeps wide, the left hand stays on the second grip, and a still player in reach is hit.
TEST_F(DuelTest, AnOpponentSwingsATwoHandedWeaponWithItsAttacks) {
  Duel& duel = Build();
  scenes::Fighter& opponent = *duel.Opponent();
  const WeaponConfig& greatsword = *fighterTemplate->weapons.Find("sword_two_handed_01");
  FighterBuilder::UnequipWeapon(opponent, Hand::Left);
  FighterBuilder::EquipWeapon(opponent, Hand::Right, greatsword);
  opponent.GetAnimator()->SetLayerWeight(TwohandedLayerIndex, 1.0f);
  // In reach of the player, facing it.
  const Transform& own = opponent.GetGameObject().GetTransform();
  const Vec3 near = duel.Player()->GetGameObject().GetTransform().Position() + Vec3(1.4f, 0.0f, 0.0f);
  opponent.GetGameObject().GetTransform().SetPosition(near);
  opponent.GetPuppet()->Teleport(near, own.Rotation());
  ContentFixture::Step(50);
  int hits = 0;
  opponent.Mount(Hand::Right).damageProvider->OnDamageProvided().Subscribe([&hits](float) { ++hits; });
  const Vec3 rest = opponent.BladeTip(Hand::Right);
  float sweep = 0.0f, leftOff = 0.0f;
  SwingAlways(duel);
  RunUntil(
      [&] {
        sweep = std::max(sweep, glm::distance(rest, opponent.BladeTip(Hand::Right)));
        const Transform& grip = opponent.Mount(Hand::Right).weaponObject.Get()->GetTransform();
        leftOff = std::max(leftOff, glm::distance(opponent.Mount(Hand::Left).weaponObject.Get()->GetTransform().Position(),
                                                  grip.Position() + grip.Rotation() * Vec3(0.0f, 0.0f, greatsword.secondGrip)));
        return hits >= 2 && duel.Stats().enemySwings >= 4;
      },
      15.0f);
  EXPECT_GT(sweep, 0.8f) << "metres the tip swept";
  EXPECT_LT(leftOff, 0.05f) << "metres the left hand strayed from its grip";
  EXPECT_GE(hits, 2);
}

// The blow that decides the duel is counted with the winner's hits and damage; the referee's
// other counts add up.
// The fight's handler lists switch the opponent's decisions too: its fight handlers off, the
// agent takes no decision and starts no attack; on again, it swings.
TEST_F(DuelTest, TheOpponentsFightHandlersSwitchItsDecisionAgents) {
  Duel& duel = Build();
  auto always = SwingAlways(duel);
  const auto handlers = duel.OpponentCombat()->FightHandlers();
  ASSERT_EQ(handlers.size(), 3u) << "its steps and its two agents' switches";
  for (auto* handler : handlers) handler->Deactivate();
  ContentFixture::Step(100);
  EXPECT_EQ(always->decisions, 0);
  EXPECT_EQ(duel.Stats().enemySwings, 0);
  for (auto* handler : handlers) handler->Activate();
  EXPECT_TRUE(RunUntil([&] { return duel.Stats().enemySwings > 0; }, 3.0f));
  EXPECT_GT(always->decisions, 0);
  EXPECT_EQ(duel.PlayerCombat()->FightHandlers().size(), 5u) << "both sticks, the two-handed grip, motion, steps";
}

TEST_F(DuelTest, TheDecidingBlowIsCounted) {
  Duel& duel = Build();
  auto health = duel.Opponent()->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>();
  health->SetValue(1.0f);
  Bot(duel);
  ASSERT_TRUE(RunUntil([&] { return duel.Finished(); }, 60.0f));
  const DuelStats stats = duel.Stats();
  EXPECT_EQ(stats.winner, DuelWinner::Player);
  EXPECT_EQ(stats.playerHits, 1);
  EXPECT_GE(stats.playerDamage, 1.0f);
  EXPECT_FLOAT_EQ(stats.playerDamage, 1.0f - stats.enemyHealth);
  EXPECT_EQ(stats.enemyHits, 0);
  EXPECT_EQ(stats.weakness, stats.playerStuns + stats.enemyStuns);
  EXPECT_EQ(stats.enemySwings, 0);
}

// The end of a duel: the winner's pose and the loser's fall, or (a training duel) neither, the
// result the same.
class DuelEndTest : public DuelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DuelEndTest, PlaysTheEndMomentsOnlyWhenAsked) {
  const bool endMoments = GetParam();
  Duel& duel = Build(nullptr, endMoments);
  duel.Opponent()->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>()->SetValue(1.0f);
  Bot(duel);
  ASSERT_TRUE(RunUntil([&] { return duel.Finished(); }, 60.0f));
  EXPECT_EQ(duel.Stats().winner, DuelWinner::Player);
  EXPECT_EQ(duel.Player()->GetAnimator()->GetInteger(FighterParameters::Victory), endMoments ? 1 : 0);
  const auto* fallen = duel.Opponent()->GetPuppet();
  if (endMoments) EXPECT_EQ(fallen->State(), engine::puppet::PuppetState::Dead);
}

INSTANTIATE_TEST_SUITE_P(Moments, DuelEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Played" : "LeftOut"; });

}  // namespace
}  // namespace ragduel::testing

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;

// The fight camera frames both fighters, feet and head, through a fought duel and when one is
// thrown far across the arena; it backs off for that and closes in again once they are near.
TEST_F(DuelTest, TheFightCameraKeepsBothFightersInViewAsTheyMove) {
  Duel& duel = Build();
  Bot(duel);
  duel.OpponentCombat()->FightRequester()->SetEnabled(true);
  duel.OpponentCombat()->LocomotionRequester()->SetEnabled(true);
  render::Camera* camera = render::Camera::Main();
  ASSERT_TRUE(camera);
  auto* framing = scene->FindObjectOfType<rig::FramingCamera>();
  ASSERT_TRUE(framing);
  auto inView = [&](int step) {
    for (const scenes::Fighter* fighter : {duel.Player(), duel.Opponent()}) {
      const puppet::Puppet& puppet = *fighter->GetPuppet();
      for (Vec3 point : {fighter->GetTransform().Position(), puppet.MuscleBody(puppet.MuscleIndex("Head"))->GetTransform().Position()}) {
        const Vec3 seen = camera->WorldToScreenPoint(point);
        const Vec2 size = camera->PixelSize();
        if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > size.x || seen.y < 0.0f || seen.y > size.y) {
          ADD_FAILURE() << fighter->GetGameObject().Name() << " out of view at step " << step << ": " << seen.x << ","
                        << seen.y << "," << seen.z;
          return false;
        }
      }
    }
    return true;
  };
  for (int step = 0; step < 600; ++step) {
    Step();
    if (!inView(step)) return;
  }
  const float fighting = framing->Distance();
  scenes::Fighter& opponent = *duel.Opponent();
  const Vec3 far{4.2f, 0.0f, -2.4f};  // a corner near the camera: out of the fixed side view
  opponent.GetPuppet()->Teleport(far, opponent.GetTransform().Rotation());
  float farthest = fighting;
  for (int step = 0; step < 100; ++step) {
    Step();
    if (!inView(600 + step)) return;
    farthest = std::max(farthest, framing->Distance());
  }
  EXPECT_GT(farthest, fighting + 1.0f) << "the camera backs off to keep both in the picture";
  opponent.GetPuppet()->Teleport(duel.Player()->GetTransform().Position() + Vec3(1.3f, 0.0f, 0.0f),
                                 opponent.GetTransform().Rotation());
  for (int step = 0; step < 150; ++step) {
    Step();
    if (!inView(700 + step)) return;
  }
  EXPECT_LT(framing->Distance(), farthest - 1.0f) << "and closes in again";
}

}  // namespace
}  // namespace ragduel::testing
