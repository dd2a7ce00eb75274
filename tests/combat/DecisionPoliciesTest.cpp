// The shipped opponent policies: they are what the generator writes, they load against their
// agents' behaviours, and they choose sensibly for hand-made observations and for a real
// placement.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DecisionFixture.h"
#include "DecisionPolicies.h"
#include "combat/FightAgent.h"
#include "combat/LocomotionAgent.h"

namespace ragduel::testing {
namespace {

using namespace engine;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct PolicyFile {
  const char* name;
  const char* file;
  agents::Mlp<float> (*generate)();
  agents::BehaviourDescription (*behaviour)();
};

class ShippedPolicies : public ::testing::TestWithParam<PolicyFile> {};

TEST_P(ShippedPolicies, MatchTheGeneratorByteForByteAndLoadAgainstTheirBehaviour) {
  const PolicyFile& row = GetParam();
  const auto path = PoliciesFolder() / row.file;
  EXPECT_EQ(ReadBytes(path), agents::PolicyModelFile::Serialize(agents::PolicyModel(row.generate())))
      << path << " is stale: run write_decision_policies";
  const agents::BehaviourDescription behaviour = row.behaviour();
  auto model = agents::PolicyModelFile::Load(path, &behaviour);
  ASSERT_TRUE(model.Ok()) << model.ErrorMessage();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedPolicies,
                         ::testing::Values(PolicyFile{"Fight", FightPolicyFile, FightPolicy,
                                                      combat::FightAgent::Behaviour},
                                           PolicyFile{"Locomotion", LocomotionPolicyFile, LocomotionPolicy,
                                                      combat::LocomotionAgent::Behaviour}),
                         CaseName);

struct ChoiceCase {
  const char* name;
  const char* file;
  std::vector<float> observations;
  std::vector<int> expected;
};

class PolicyChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PolicyChoices, PickTheSensibleAction) {
  const ChoiceCase& row = GetParam();
  auto model = agents::PolicyModelFile::Load(PoliciesFolder() / row.file);
  ASSERT_TRUE(model.Ok()) << model.ErrorMessage();
  agents::Mlp<float>::Pass pass;
  agents::ActionBuffers actions(row.expected.size());
  model.Value().Act(row.observations, nullptr, pass, actions);
  EXPECT_EQ(std::vector<int>(actions.DiscreteActions().begin(), actions.DiscreteActions().end()), row.expected);
}

// Fight: (stamina fraction, out of range) -> (left, right). Locomotion: (d / max, min / d) ->
// (0 none, 1 back, 2 front).
INSTANTIATE_TEST_SUITE_P(Observations, PolicyChoices,
                         ::testing::Values(ChoiceCase{"InRangeRestedSwingsBoth", FightPolicyFile, {1.0f, 0.0f}, {1, 1}},
                                           ChoiceCase{
                                               "InRangeTiringSwingsLeftOnly", FightPolicyFile, {0.25f, 0.0f}, {1, 0}},
                                           ChoiceCase{"InRangeSpentHolds", FightPolicyFile, {0.1f, 0.0f}, {0, 0}},
                                           ChoiceCase{"OutOfRangeHolds", FightPolicyFile, {1.0f, 1.0f}, {0, 0}},
                                           ChoiceCase{"FarClosesIn", LocomotionPolicyFile, {2.0f, 0.25f}, {2}},
                                           ChoiceCase{"TooCloseBacksOff", LocomotionPolicyFile, {0.2f, 1.6f}, {1}},
                                           ChoiceCase{"WithinTheBandRests", LocomotionPolicyFile, {0.6f, 0.6f}, {0}},
                                           ChoiceCase{"AtTheUpperBoundRests", LocomotionPolicyFile, {1.0f, 0.33f}, {0}},
                                           ChoiceCase{"OverlappingBacksOff",
                                                      LocomotionPolicyFile,
                                                      {0.0f, combat::LocomotionAgent::MaxDistanceRatio},
                                                      {1}}),
                         CaseName);

class PolicyDrivenAgents : public DecisionFixture {
 protected:
  template <class A>
  void LoadShipped(A& agent, const char* file) {
    agent.SetPolicy(nullptr);
    auto status =
        agent.GetGameObject().template GetComponent<agents::BehaviourParameters>()->LoadModel(PoliciesFolder() / file);
    ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
  }
};

TEST_F(PolicyDrivenAgents, ARestedOpponentInRangeSwingsAndAFarOneStepsIn) {
  Fighter opponent = MakeFighter();
  GameObject& player = Create("Player");
  Place(player, Vec3(0.0f, 0.0f, 1.8f));
  auto& animator = AttackAnimator();
  auto& fight = AddAgent<combat::FightAgent>(*opponent.object, combat::FightAgent::Behaviour(),
                                             combat::FightAgentDef{.agent = opponent.object,
                                                                   .target = &player,
                                                                   .agentBody = opponent.body,
                                                                   .animator = &animator,
                                                                   .fightRange = 2.0f});
  LoadShipped(fight, FightPolicyFile);
  fight.RequestDecision();
  EXPECT_TRUE(TakeTrigger(animator, "LeftwardAttack"));
  EXPECT_TRUE(TakeTrigger(animator, "RightwardAttack"));

  std::string taken;
  auto& steps = Create("Locomotion").AddComponent<RecordingSteps>(taken);
  GameObject& walker = Create("Walker");
  auto& locomotion = AddAgent<combat::LocomotionAgent>(walker, combat::LocomotionAgent::Behaviour(),
                                                       combat::LocomotionAgentDef{.locomotionHandler = &steps,
                                                                                  .agent = &walker,
                                                                                  .target = &player,
                                                                                  .minDistance = 0.5f,
                                                                                  .maxDistance = 1.5f,
                                                                                  .stepSize = 0.3f});
  LoadShipped(locomotion, LocomotionPolicyFile);
  locomotion.RequestDecision();  // 1.8 m against a band of 0.5..1.5 m
  Place(player, Vec3(0.0f, 0.0f, 0.3f));
  locomotion.RequestDecision();
  Place(player, Vec3(0.0f, 0.0f, 1.0f));
  locomotion.RequestDecision();
  EXPECT_EQ(taken, "FB");
}

}  // namespace
}  // namespace ragduel::testing
