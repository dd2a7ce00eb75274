// The fight agent: what it observes of a placement and its stamina, and how each branch value
// becomes an attack trigger with a random attack type.
#include <gtest/gtest.h>

#include <set>

#include "DecisionFixture.h"
#include "combat/FightAgent.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using combat::FightAgent;

class FightAgentFixture : public DecisionFixture {
 protected:
  // Builds the whole scene and keeps pointers to its parts. Tests call it before Swings or any use
  // of player and animator, which are null until then. The objects are made before the definition
  // because it stores their addresses.
  FightAgent& Agent(const FighterDef& def = {}, float fightRange = 2.0f, float fightRangeOffset = 0.5f) {
    opponent = MakeFighter(def);
    player = &Create("Player");
    animator = &AttackAnimator();
    return AddAgent<FightAgent>(*opponent.object, FightAgent::Behaviour(),
                                combat::FightAgentDef{.agent = opponent.object,
                                                      .target = player,
                                                      .agentBody = opponent.body,
                                                      .animator = animator,
                                                      .fightRange = fightRange,
                                                      .fightRangeOffset = fightRangeOffset});
  }

  // The attack type of each hand that swung in the last decision (0: no swing); takes triggers.
  std::pair<int, int> Swings() {
    // Taking the trigger uses it up, and zeroing the type stops a later decision from reading an
    // old value. Since 0 stands for no swing, this works only while attack types start at 1.
    auto typeIf = [&](const char* trigger, const char* type) {
      const int value = TakeTrigger(*animator, trigger) ? animator->GetInteger(type) : 0;
      animator->SetInteger(type, 0);
      return value;
    };
    return {typeIf("LeftwardAttack", "LeftwardAttackType"), typeIf("RightwardAttack", "RightwardAttackType")};
  }

  Fighter opponent;
  GameObject* player = nullptr;
  animation::Animator* animator = nullptr;
};

// One placement and the two observations expected from it: the stamina fraction first, then the
// out-of-range flag.
struct ObservationCase {
  const char* name;
  float stamina;
  float maxStamina;
  float distance;  // metres, along a slanted line through all three axes
  float expectedFraction;
  float expectedOutOfRange;
};

// Adds the parameter through WithParamInterface because the fixture already derives from the test
// base; TestWithParam would bring in a second one.
class FightObservations : public FightAgentFixture, public ::testing::WithParamInterface<ObservationCase> {};

// Fight range 2 with offset 0.5: out of range strictly beyond 2.5.
TEST_P(FightObservations, StaminaFractionAndOutOfRange) {
  const ObservationCase& row = GetParam();
  FightAgent& agent = Agent({.stamina = row.stamina, .maxStamina = row.maxStamina});
  const Vec3 from(1.0f, 0.5f, -2.0f);
  Place(*opponent.object, from);
  // The direction (2, 1, -2) has length 3, so a distance of 3 lands exactly that far from the
  // start. All three axes count: at 2.51 m, a distance that left out the height would come to
  // about 2.37 and wrongly read as in range.
  Place(*player, from + glm::normalize(Vec3(2.0f, 1.0f, -2.0f)) * row.distance);

  agent.RequestDecision();
  // Fatal, because the lines below index the first observation.
  ASSERT_EQ(policy->observed.size(), 1u);
  EXPECT_FLOAT_EQ(policy->observed[0][0], row.expectedFraction);
  EXPECT_EQ(policy->observed[0][1], row.expectedOutOfRange);
}

// The two tolerance rows sit 0.01 m either side of 2 + 0.5 rather than on it, where rounding in
// the placement could tip the result. The last row has 50 stamina over a maximum of 0, which must
// give a fraction of 0 and not the infinity of a plain division.
INSTANTIATE_TEST_SUITE_P(Placements, FightObservations,
                         ::testing::Values(ObservationCase{"HalfStaminaFar", 50.0f, 100.0f, 3.0f, 0.5f, 1.0f},
                                           ObservationCase{"HalfStaminaNear", 50.0f, 100.0f, 2.4f, 0.5f, 0.0f},
                                           ObservationCase{"JustWithinTheTolerance", 100.0f, 100.0f, 2.49f, 1.0f, 0.0f},
                                           ObservationCase{"JustBeyondTheTolerance", 100.0f, 100.0f, 2.51f, 1.0f, 1.0f},
                                           ObservationCase{"Exhausted", 0.0f, 100.0f, 0.0f, 0.0f, 0.0f},
                                           ObservationCase{"StaminaWithoutMaximumReadsEmpty", 50.0f, 0.0f, 1.0f, 0.0f,
                                                           0.0f}),
                         CaseName);

// Does not go through Agent(), which fills in both the target and the body; here the definition
// leaves them at their defaults. The expected pair is the one that gives the least reason to
// swing.
TEST_F(FightAgentFixture, WithoutTargetOrStaminaItObservesNothingToHitWithNothingLeft) {
  player = nullptr;
  opponent = MakeFighter();
  animator = &MakeAnimator({});
  auto& agent = AddAgent<FightAgent>(*opponent.object, FightAgent::Behaviour(),
                                     combat::FightAgentDef{.agent = opponent.object, .animator = animator});
  agent.RequestDecision();
  ASSERT_EQ(policy->observed.size(), 1u);
  EXPECT_EQ(policy->observed[0], (std::vector<float>{0.0f, 1.0f})) << "no body: no stamina; no target: out of range";
}

// The actions hold one value per branch, left hand first, and the flags say which hands must
// swing.
struct ActionCase {
  const char* name;
  std::vector<int> actions;
  bool left;
  bool right;
};

class FightActions : public FightAgentFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(FightActions, EachNonZeroBranchSwingsItsHandWithATypeFromOneToEight) {
  const ActionCase& row = GetParam();
  FightAgent& agent = Agent();
  policy->actions = row.actions;
  agent.RequestDecision();
  // Reads and clears both triggers in one go, so it is called once per decision and its result
  // kept.
  const auto [left, right] = Swings();
  EXPECT_EQ(left != 0, row.left);
  EXPECT_EQ(right != 0, row.right);
  for (int type : {left, right})
    if (type != 0) {
      EXPECT_GE(type, 1);
      EXPECT_LE(type, FightAgent::AttackTypes);
    }
}

// Two branches of two values each give these four combinations, so a swapped or coupled pair of
// hands shows up in at least one row.
INSTANTIATE_TEST_SUITE_P(Branches, FightActions,
                         ::testing::Values(ActionCase{"Neither", {0, 0}, false, false},
                                           ActionCase{"Left", {1, 0}, true, false},
                                           ActionCase{"Right", {0, 1}, false, true},
                                           ActionCase{"Both", {1, 1}, true, true}),
                         CaseName);

// With 400 uniform draws per hand, the chance of missing one of the eight types is negligible. A
// decision without a swing would add 0 to a set and break the equality as well.
TEST_F(FightAgentFixture, AttackTypesCoverOneToEightAndAreDrawnPerHand) {
  FightAgent& agent = Agent();
  policy->actions = {1, 1};
  std::set<int> leftTypes, rightTypes;
  int differing = 0;
  for (int decision = 0; decision < 400; ++decision) {
    agent.RequestDecision();
    const auto [left, right] = Swings();
    leftTypes.insert(left);
    rightTypes.insert(right);
    differing += left != right;
  }
  const std::set<int> all{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(leftTypes, all);
  EXPECT_EQ(rightTypes, all);
  // Independent draws differ about 350 times in 400, so 200 leaves ample room for chance, while
  // one draw shared by both hands would give 0.
  EXPECT_GT(differing, 200) << "independent draws differ 7 times in 8";
}

TEST_F(FightAgentFixture, AnInactiveAgentIgnoresItsActionsButStillObserves) {
  FightAgent& agent = Agent();
  policy->actions = {1, 1};
  agent.RequestDecision();
  // Called only to use up the triggers of the first decision; left in place, they would count as
  // swings of the inactive agent below.
  Swings();
  agent.SetActive(false);
  agent.RequestDecision();
  EXPECT_EQ(Swings(), std::make_pair(0, 0));
  // One observation per request, so the second one came from the decision made while inactive.
  EXPECT_EQ(policy->observed.size(), 2u);
  agent.SetActive(true);
  agent.RequestDecision();
  const auto [left, right] = Swings();
  EXPECT_NE(left, 0);
  EXPECT_NE(right, 0);
}

}  // namespace
}  // namespace ragduel::testing
