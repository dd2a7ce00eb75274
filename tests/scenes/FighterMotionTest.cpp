// The template's clips move the puppet: every attack swings the held blade fast, and the idle
// fighter holds its animated pose.
#include <cmath>

#include "ScenesFixture.h"
#include "scenes/FighterParameters.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;
namespace P = FighterParameters;

struct AttackCase {
  Hand hand;
  int type;
};

// One instance runs per hand and attack type, each on a fresh fixture, so no swing inherits the
// pose or triggers of another.
class AttackTest : public ContentFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackTest, SwingsTheBladeTipFasterThanFourMetresPerSecond) {
  const AttackCase attack = GetParam();
  Floor();
  scenes::Fighter& fighter = Fighter();
  FighterBuilder::EquipWeapon(fighter, attack.hand, fighterTemplate->config.weapon);
  // Fifty steps are one second at the 0.02 s step that the speed below divides by. Motion from
  // spawning and equipping gets that time to die down before the first sample.
  Step(50);
  animation::Animator* animator = fighter.GetAnimator();
  // The type goes in before the trigger and no step runs between them, so the animator meets the
  // trigger with its attack type already chosen.
  animator->SetInteger(attack.hand == Hand::Left ? P::LeftwardAttackType : P::RightwardAttackType, attack.type);
  animator->SetTrigger(attack.hand == Hand::Left ? P::LeftwardAttack : P::RightwardAttack);
  Vec3 last = fighter.BladeTip(attack.hand);
  float fastest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    Step(1);
    const Vec3 tip = fighter.BladeTip(attack.hand);
    // Speed is the distance covered in one step over the step's 0.02 s: a tip that moves 0.1 m
    // counts as 5 m/s. The floor of 4 m/s therefore needs more than 0.08 m in some step, and the
    // ceiling of 40 m/s allows less than 0.8 m in every step.
    fastest = std::max(fastest, glm::length(tip - last) / 0.02f);
    last = tip;
  }
  RecordProperty("tip_speed", std::to_string(fastest));
  EXPECT_GT(fastest, 4.0f);
  EXPECT_LT(fastest, 40.0f) << "a swing, not an explosion";
}

// Types count from 1 up to and including AttackTypes, so the list holds twice that many cases.
std::vector<AttackCase> AllAttacks() {
  std::vector<AttackCase> cases;
  for (Hand hand : {Hand::Left, Hand::Right})
    for (int type = 1; type <= P::AttackTypes; ++type) cases.push_back({hand, type});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryAttack, AttackTest, ::testing::ValuesIn(AllAttacks()),
                         [](const ::testing::TestParamInfo<AttackCase>& info) {
                           // Gives names such as Left1 or Right2. GoogleTest requires them to be
                           // unique and free of spaces and punctuation.
                           return std::string(info.param.hand == Hand::Left ? "Left" : "Right") +
                                  std::to_string(info.param.type);
                         });

// The end of a fight: the winner's victory pose lifts both hands over its head and keeps them
// there; the loser goes limp and falls away from the winner, trunk on the floor.
class FighterMomentsTest : public ContentFixture {};

TEST_F(FighterMomentsTest, TheWinnerRaisesItsHandsOverItsHeadAndTheLoserFallsAwayFromIt) {
  Floor();
  scenes::Fighter& winner = Fighter({.name = "Winner",
                                     .side = FighterSide::Player,
                                     .position = {-0.65f, 0.0f, 0.0f},
                                     .rotation = EulerDegrees(0, 90, 0)});
  scenes::Fighter& loser = Fighter({.name = "Loser",
                                    .side = FighterSide::Opponent,
                                    .position = {0.65f, 0.0f, 0.0f},
                                    .rotation = EulerDegrees(0, -90, 0)});
  for (scenes::Fighter* fighter : {&winner, &loser})
    for (Hand hand : {Hand::Left, Hand::Right})
      FighterBuilder::EquipWeapon(*fighter, hand, fighterTemplate->config.weapon);
  auto bone = [](scenes::Fighter& fighter, const char* name) {
    puppet::Puppet* puppet = fighter.GetPuppet();
    return puppet->MuscleBody(puppet->MuscleIndex(name))->GetTransform().Position();
  };
  Step(50);
  // Measured on guard and kept as the fixed reference for the later checks, so a head that sinks
  // cannot make the hands pass.
  const float headHeight = bone(winner, "Head").y;
  for (const char* hand : {"Hand.L", "Hand.R"}) ASSERT_LT(bone(winner, hand).y, headHeight - 0.2f) << "on guard first";
  // The loser stands on the +x side of the winner, so falling away means a growing x. A spine
  // starting at 0.65 has to end beyond 0.90.
  const float loserX = bone(loser, "Spine").x;

  winner.PlayVictory();
  loser.PlayFall(winner.GetTransform().Position());
  Step(100);
  for (const char* hand : {"Hand.L", "Hand.R"})
    EXPECT_GT(bone(winner, hand).y, headHeight + 0.1f) << hand << " over the head";
  EXPECT_GT(bone(winner, "Head").y, headHeight - 0.1f) << "the winner stands";
  EXPECT_EQ(loser.GetPuppet()->State(), puppet::PuppetState::Dead);
  EXPECT_LT(bone(loser, "Spine").y, 0.45f) << "the loser's trunk is down";
  EXPECT_GT(bone(loser, "Spine").x, loserX + 0.25f) << "fallen away from the winner";
  // Three more seconds, to tell a held pose from one that only passes through the raised position.
  Step(150);
  EXPECT_GT(bone(winner, "Hand.R").y, headHeight + 0.1f) << "the pose is kept";
}

}  // namespace
}  // namespace ragduel::testing
