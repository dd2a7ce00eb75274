// The locomotion agent: its two distance ratios for a placement, and each branch value turned
// into a step (or none) on the fighter's locomotion.
#include <gtest/gtest.h>

#include <string>

#include "DecisionFixture.h"
#include "combat/LocomotionAgent.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using combat::LocomotionAgent;

class LocomotionAgentFixture : public DecisionFixture {
 protected:
  // The caller sets distances and step size only; handler, agent and target are overwritten here
  // with the objects just created. The behaviour is a parameter so that a test can widen the
  // action branch.
  LocomotionAgent& Agent(combat::LocomotionAgentDef def = {},
                         agents::BehaviourDescription behaviour = LocomotionAgent::Behaviour()) {
    opponent = &Create("Opponent");
    player = &Create("Player");
    locomotion = &Create("Locomotion").AddComponent<RecordingSteps>(steps);
    def.locomotionHandler = locomotion;
    def.agent = opponent;
    def.target = player;
    return AddAgent<LocomotionAgent>(*opponent, std::move(behaviour), def);
  }
  // The player `distance` metres from the opponent, along a slanted line.
  void Apart(float distance) {
    Place(*opponent, Vec3(-1.0f, 0.2f, 3.0f));
    // The direction (-3, 0, 4) has length 5, so 2 m is an offset of (-1.2, 0, 1.6). Both stand at
    // the same height.
    Place(*player, Vec3(-1.0f, 0.2f, 3.0f) + glm::normalize(Vec3(-3.0f, 0.0f, 4.0f)) * distance);
  }

  GameObject* opponent = nullptr;
  GameObject* player = nullptr;
  RecordingSteps* locomotion = nullptr;
  // Filled by the recorder with one letter per step, F forward and B back, so the text gives both
  // their number and their order.
  std::string steps;
};

// The step size is part of the row only to show that it leaves the ratios alone.
struct DistanceCase {
  const char* name;
  float minDistance;
  float maxDistance;
  float stepSize;
  float distance;
  float expectedUpper;  // d / max
  float expectedLower;  // min / d
};

class LocomotionObservations : public LocomotionAgentFixture, public ::testing::WithParamInterface<DistanceCase> {};

// The distance is checked along with the ratios because the agent also stores what it measured.
TEST_P(LocomotionObservations, DistanceAgainstBothBoundsStoredAndCapped) {
  const DistanceCase& row = GetParam();
  LocomotionAgent& agent =
      Agent({.minDistance = row.minDistance, .maxDistance = row.maxDistance, .stepSize = row.stepSize});
  Apart(row.distance);
  agent.RequestDecision();
  ASSERT_EQ(policy->observed.size(), 1u);
  EXPECT_NEAR(policy->observed[0][0], row.expectedUpper, 1e-5f);
  EXPECT_NEAR(policy->observed[0][1], row.expectedLower, 1e-5f);
  EXPECT_NEAR(agent.CurrentDistance(), row.distance, 1e-5f);
}

// Taken from the agent, so the capped rows follow a change of the limit.
constexpr float Cap = LocomotionAgent::MaxDistanceRatio;

// Beyond the band, 4 m gives 4 / 3 and 1 / 4. A divisor of zero, whether the distance or the upper
// bound, reads as the cap, so the observations stay finite. With a lower bound of 0 at distance 0
// the result is 0, not the cap.
INSTANTIATE_TEST_SUITE_P(
    Placements, LocomotionObservations,
    ::testing::Values(DistanceCase{"InsideTheBand", 1.0f, 3.0f, 0.5f, 1.5f, 0.5f, 1.0f / 1.5f},
                      DistanceCase{"BeyondTheBand", 1.0f, 3.0f, 0.5f, 4.0f, 4.0f / 3.0f, 0.25f},
                      DistanceCase{"TooClose", 1.0f, 3.0f, 0.5f, 0.25f, 0.25f / 3.0f, 4.0f},
                      DistanceCase{"OverlappingCapsTheLowerRatio", 1.0f, 3.0f, 0.5f, 0.0f, 0.0f, Cap},
                      DistanceCase{"NoUpperBoundCapsTheUpperRatio", 1.0f, 0.0f, 0.5f, 2.0f, Cap, 0.5f},
                      DistanceCase{"NoLowerBoundAtZeroDistanceReadsZero", 0.0f, 3.0f, 0.5f, 0.0f, 0.0f, 0.0f},
                      DistanceCase{"NoStepSizeGivesTheSameRatios", 1.0f, 3.0f, 0.0f, 4.0f, 4.0f / 3.0f, 0.25f}),
    CaseName);

struct StepCase {
  const char* name;
  int value;
  const char* expectedSteps;
};

class LocomotionActions : public LocomotionAgentFixture, public ::testing::WithParamInterface<StepCase> {};

// The branch is authored one wider than the agent reads, so an unknown value can reach it.
TEST_P(LocomotionActions, TwoStepsForwardOneStepsBackOthersNothing) {
  agents::BehaviourDescription wider = LocomotionAgent::Behaviour();
  // Four values make 3 a legal choice for the branch, one more than the agent's none, back and
  // front.
  wider.branchSizes = {4};
  LocomotionAgent& agent = Agent({}, wider);
  policy->actions = {GetParam().value};
  Apart(2.0f);
  agent.RequestDecision();
  EXPECT_EQ(steps, GetParam().expectedSteps);
}

// The unknown value must act like none: no step in either direction.
INSTANTIATE_TEST_SUITE_P(Values, LocomotionActions,
                         ::testing::Values(StepCase{"None", 0, ""}, StepCase{"Back", 1, "B"}, StepCase{"Front", 2, "F"},
                                           StepCase{"Unknown", 3, ""}),
                         CaseName);

// RequestAction repeats the chosen action without a new decision. The player has moved in between,
// so 1.25 can only come from a measurement made while acting.
TEST_F(LocomotionAgentFixture, ActingMeasuresTheDistanceAgain) {
  LocomotionAgent& agent = Agent();
  policy->actions = {LocomotionAgent::FrontAction};
  Apart(2.0f);
  agent.RequestDecision();
  Apart(1.25f);
  agent.RequestAction();  // the repeated step between decisions
  EXPECT_EQ(steps, "FF");
  EXPECT_NEAR(agent.CurrentDistance(), 1.25f, 1e-5f);
}

TEST_F(LocomotionAgentFixture, MissingObjectsObserveZerosAndADestroyedLocomotionTakesNoSteps) {
  LocomotionAgent& agent = Agent();
  policy->actions = {LocomotionAgent::BackAction};
  Apart(2.0f);
  agent.RequestDecision();
  Destroy(player);
  Destroy(locomotion);
  // Carries out both destructions before the next decision, which must then cope with a target and
  // a handler that are gone.
  Tick();
  agent.RequestDecision();
  ASSERT_EQ(policy->observed.size(), 2u);
  // A missing target gives two zeros, which differs from standing on top of it, where the lower
  // ratio reads the cap.
  EXPECT_EQ(policy->observed[1], (std::vector<float>{0.0f, 0.0f}));
  EXPECT_NEAR(agent.CurrentDistance(), 2.0f, 1e-5f) << "the last measurement stays";
  EXPECT_EQ(steps, "B") << "only the step before the locomotion was destroyed";
}

}  // namespace
}  // namespace ragduel::testing
