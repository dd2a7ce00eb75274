// The shipped opponent policies: trained models that load against their agents' behaviours, and
// whose odds lean the sensible way for hand-made observations and for a real placement.
#include <gtest/gtest.h>

#include <filesystem>

#include "DecisionFixture.h"
#include "combat/FightAgent.h"
#include "combat/LocomotionAgent.h"

namespace ragduel::testing {
namespace {

using namespace engine;

// RAGDUEL_SOURCE_DIR has to be defined by the build as a string for this to compile.
const std::filesystem::path PoliciesFolder = std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content/policies";
const char* const FightPolicyFile = "fight.policy";
const char* const LocomotionPolicyFile = "locomotion.policy";

// A failed load is recorded with EXPECT because ASSERT returns void and cannot be used in a
// function that returns a value. The caller then gets a model around an empty network and keeps
// running, so the load message is the first failure to look at when later expectations fail too.
agents::PolicyModel Shipped(const char* file, const agents::BehaviourDescription& behaviour) {
  auto model = agents::PolicyModelFile::Load(PoliciesFolder / file, &behaviour);
  EXPECT_TRUE(model.Ok()) << model.ErrorMessage();
  return model.Ok() ? std::move(model).Value() : agents::PolicyModel(agents::Mlp<float>{});
}

TEST(ShippedPolicies, AreTrainedModelsOfTheirAgentsBehaviours) {
  // Both pairs must deduce to the same type for the braced list to be iterable. Each turn copies
  // its pair, so the address of the behaviour passed to Load below stays valid for that turn.
  for (auto [file, behaviour] : {std::pair{FightPolicyFile, combat::FightAgent::Behaviour()},
                                 std::pair{LocomotionPolicyFile, combat::LocomotionAgent::Behaviour()}}) {
    SCOPED_TRACE(file);
    auto model = agents::PolicyModelFile::Load(PoliciesFolder / file, &behaviour);
    ASSERT_TRUE(model.Ok()) << model.ErrorMessage();
    // Has to be fatal, because the next line dereferences the training record.
    ASSERT_TRUE(model.Value().Training()) << "a hand-set file, not a trained one";
    EXPECT_GT(model.Value().Training()->physicsSteps, 0);
  }
}

// Each value's probability in one branch for these observations.
Eigen::VectorXf Odds(const agents::PolicyModel& model, std::vector<float> observations, int branch) {
  // Forward fills the pass with one logit matrix per branch; the single input vector is column 0.
  // The input map and the column are views, not copies, so the observations and the pass must both
  // live until the odds are computed.
  agents::Mlp<float>::Pass pass;
  const Eigen::Map<const Eigen::VectorXf> input(observations.data(), static_cast<Eigen::Index>(observations.size()));
  model.Network().Forward(input, pass);
  const auto logits = pass.logits.at(static_cast<std::size_t>(branch)).col(0);
  // Softmax. Taking the largest logit off first leaves the ratios unchanged and makes the largest
  // exponent 0, so exp cannot overflow. Logits of 0 and 8 become exp(-8) and exp(0), which is
  // about 0.0003 and 0.9997 after the division.
  Eigen::VectorXf odds = (logits.array() - logits.maxCoeff()).exp().matrix();
  return odds / odds.sum();
}

// Fight: (stamina fraction, out of range): a rested opponent in range swings each weapon more
// often than not, and clearly more often than out of range or nearly spent.
TEST(ShippedPolicies, FightSwingsInRangeMoreThanOutOfItOrSpent) {
  const agents::PolicyModel fight = Shipped(FightPolicyFile, combat::FightAgent::Behaviour());
  // The hand doubles as the branch index, left 0 and right 1, and entry 1 of the odds is the
  // probability of a swing.
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(hand);
    const float inRange = Odds(fight, {1.0f, 0.0f}, hand)(1);
    EXPECT_GT(inRange, 0.5f);
    // The margin is absolute: an in-range probability of 0.6 needs the other one to stay below
    // 0.5. A policy that ignores its observations gives equal odds and fails here.
    EXPECT_GT(inRange, Odds(fight, {1.0f, 1.0f}, hand)(1) + 0.1f);
    EXPECT_GT(inRange, Odds(fight, {0.05f, 0.0f}, hand)(1) + 0.1f);
  }
}

// Must stay in the unnamed namespace: LocomotionAgentTest.cpp has a different StepCase in the same
// named namespace, and two such types with external linkage would break the one-definition rule if
// both files go into one program.
struct StepCase {
  const char* name;
  std::vector<float> observations;  // (d / max, min / d)
  int likeliest;                    // 0 none, 1 back, 2 front
};

class LocomotionOdds : public ::testing::TestWithParam<StepCase> {};

// Softmax keeps the order of the logits, so the largest probability marks the action a greedy
// agent would take. Only the order counts here, with no margin between the actions.
TEST_P(LocomotionOdds, LeanTowardTheBand) {
  const agents::PolicyModel steps = Shipped(LocomotionPolicyFile, combat::LocomotionAgent::Behaviour());
  Eigen::Index likeliest = 0;
  Odds(steps, GetParam().observations, 0).maxCoeff(&likeliest);
  EXPECT_EQ(likeliest, GetParam().likeliest);
}

// Far away it closes in; too close it backs off (out of a clinch).
INSTANTIATE_TEST_SUITE_P(
    Observations, LocomotionOdds,
    ::testing::Values(StepCase{"FarClosesIn", {2.0f, 0.25f}, 2},
                      StepCase{"TooCloseBacksOff", {0.3f, 1.8f}, 1},
                      StepCase{"OverlappingBacksOff", {0.0f, combat::LocomotionAgent::MaxDistanceRatio}, 1}),
    CaseName);

// Changes its own copy, so everything but the way a value is chosen stays as the agent describes
// it.
agents::BehaviourDescription Greedy(agents::BehaviourDescription behaviour) {
  behaviour.deterministicInference = true;
  return behaviour;
}

class PolicyDrivenAgents : public DecisionFixture {
 protected:
  // The directly set policy is cleared first, so that the loaded model is what decides. The
  // agent's object must already carry BehaviourParameters. A failed ASSERT returns from this
  // helper only; the calling test goes on to its next line.
  template <class A>
  void LoadShipped(A& agent, const char* file) {
    agent.SetPolicy(nullptr);
    auto* parameters = agent.GetGameObject().template GetComponent<agents::BehaviourParameters>();
    auto status = parameters->LoadModel(PoliciesFolder / file);
    ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
  }
};

// Greedy here (each agent's likeliest choice), so the test reads the policies, not the draws.
TEST_F(PolicyDrivenAgents, ARestedOpponentInRangeSwingsAndAFarOneStepsInAndBacksOffWhenTooClose) {
  Fighter opponent = MakeFighter();
  GameObject& player = Create("Player");
  Place(player, Vec3(0.0f, 0.0f, 1.8f));
  auto& animator = AttackAnimator();
  auto& fight = AddAgent<combat::FightAgent>(*opponent.object, Greedy(combat::FightAgent::Behaviour()),
                                             combat::FightAgentDef{.agent = opponent.object,
                                                                   .target = &player,
                                                                   .agentBody = opponent.body,
                                                                   .animator = &animator,
                                                                   .fightRange = 2.0f});
  // The player stands 1.8 m away, inside the fight range of 2 m, so both branches should choose to
  // swing in the one decision that follows.
  LoadShipped(fight, FightPolicyFile);
  fight.RequestDecision();
  EXPECT_TRUE(TakeTrigger(animator, "LeftwardAttack"));
  EXPECT_TRUE(TakeTrigger(animator, "RightwardAttack"));

  std::string taken;
  auto& steps = Create("Locomotion").AddComponent<RecordingSteps>(taken);
  // The walker is an object of its own, so LoadShipped looks up the parameters of the locomotion
  // agent and cannot meet those of the fight agent.
  GameObject& walker = Create("Walker");
  auto& locomotion = AddAgent<combat::LocomotionAgent>(walker, Greedy(combat::LocomotionAgent::Behaviour()),
                                                       combat::LocomotionAgentDef{.locomotionHandler = &steps,
                                                                                  .agent = &walker,
                                                                                  .target = &player,
                                                                                  .minDistance = 0.5f,
                                                                                  .maxDistance = 1.5f,
                                                                                  .stepSize = 0.3f});
  LoadShipped(locomotion, LocomotionPolicyFile);
  locomotion.RequestDecision();  // 1.8 m against a band of 0.5..1.5 m
  // The first decision saw 1.8 / 1.5 = 1.2 and 0.5 / 1.8 = 0.28, beyond the band, hence F. At 0.15
  // m the ratios are 0.1 and 3.33, well inside the lower bound, hence B.
  Place(player, Vec3(0.0f, 0.0f, 0.15f));
  locomotion.RequestDecision();
  EXPECT_EQ(taken, "FB");
}

}  // namespace
}  // namespace ragduel::testing
