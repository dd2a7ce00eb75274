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

class AttackTest : public ContentFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackTest, SwingsTheBladeTipFasterThanFourMetresPerSecond) {
  const AttackCase attack = GetParam();
  Floor();
  scenes::Fighter& fighter = Fighter();
  FighterBuilder::EquipWeapon(fighter, attack.hand, fighterTemplate->config.weapon);
  Step(50);
  animation::Animator* animator = fighter.GetAnimator();
  animator->SetInteger(attack.hand == Hand::Left ? P::LeftwardAttackType : P::RightwardAttackType, attack.type);
  animator->SetTrigger(attack.hand == Hand::Left ? P::LeftwardAttack : P::RightwardAttack);
  Vec3 last = fighter.BladeTip(attack.hand);
  float fastest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    Step(1);
    const Vec3 tip = fighter.BladeTip(attack.hand);
    fastest = std::max(fastest, glm::length(tip - last) / 0.02f);
    last = tip;
  }
  RecordProperty("tip_speed", std::to_string(fastest));
  EXPECT_GT(fastest, 4.0f);
  EXPECT_LT(fastest, 40.0f) << "a swing, not an explosion";
}

std::vector<AttackCase> AllAttacks() {
  std::vector<AttackCase> cases;
  for (Hand hand : {Hand::Left, Hand::Right})
    for (int type = 1; type <= P::AttackTypes; ++type) cases.push_back({hand, type});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryAttack, AttackTest, ::testing::ValuesIn(AllAttacks()),
                         [](const ::testing::TestParamInfo<AttackCase>& info) {
                           return std::string(info.param.hand == Hand::Left ? "Left" : "Right") +
                                  std::to_string(info.param.type);
                         });

}  // namespace
}  // namespace ragduel::testing
