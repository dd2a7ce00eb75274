// The agent's decision cycle: where a choice comes from for each behaviour type, rewards summed
// and credited to the last decision, and terminated vs truncated episodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "AgentsTestKit.h"
#include "support/Fixtures.h"

namespace ragduel::testing {
namespace {

using agents::BehaviourParameters;
using agents::BehaviourType;
using agents::EpisodeEndKind;

// The observations are copied so that they can be compared after the call. The start flag has a
// meaning only for decisions and is stored as false for episode ends.
struct Recorded {
  std::vector<float> observations;
  float reward;
  bool episodeStart;
};

// A connected trainer: records what it hears and always answers (1, 1).
class RecordingPolicy : public agents::IPolicy {
 public:
  std::vector<Recorded> steps;
  std::vector<Recorded> ends;
  std::vector<EpisodeEndKind> endKinds;

  // Writes into the caller's buffer, one value for each branch, without looking at the action
  // mask.
  void Decide(const agents::DecisionStep& step, agents::ActionBuffers& actions) override {
    steps.push_back({{step.observations.begin(), step.observations.end()}, step.reward, step.episodeStart});
    for (int& a : actions.DiscreteActions()) a = 1;
  }
  // Both lists grow together, so one index describes the same episode end in each.
  void OnEpisodeEnd(const agents::EpisodeEnd& end) override {
    ends.push_back({{end.observations.begin(), end.observations.end()}, end.reward, false});
    endKinds.push_back(end.kind);
  }
};

class AgentTest : public AppFixture {
 protected:
  // The observation size changes only what the behaviour describes, not what the agent observes,
  // so a value other than 2 creates a mismatch. The parameters are kept for tests that load or set
  // a model.
  RecordingAgent& MakeAgent(BehaviourType type, int observationSize = 2) {
    engine::GameObject& object = Create("Agent");
    auto description = TinyDescription(type);
    description.observationSize = observationSize;
    parameters = &object.AddComponent<BehaviourParameters>(description);
    return object.AddComponent<RecordingAgent>();
  }
  BehaviourParameters* parameters = nullptr;
};

TEST_F(AgentTest, RewardsBetweenDecisionsAreCreditedToTheLastDecision) {
  RecordingAgent& agent = MakeAgent(BehaviourType::Default);
  auto policy = std::make_shared<RecordingPolicy>();
  agent.SetPolicy(policy);

  agent.AddReward(0.125f);  // before any decision: nothing to credit it to
  agent.RequestDecision();
  agent.AddReward(0.25f);
  agent.AddReward(0.5f);
  agent.RequestDecision();
  agent.AddReward(1.0f);
  agent.SetReward(-0.5f);  // replaces what came since the last decision
  agent.RequestDecision();
  agent.RequestDecision();  // nothing added in between
  // The sum is 0.375. The early 0.125 counts here although no later step carries it, and SetReward
  // takes the 1.0 back out of the total too.
  EXPECT_FLOAT_EQ(agent.CumulativeReward(), 0.125f + 0.75f - 0.5f);
  agent.AddReward(0.1f);
  agent.EndEpisode();

  ASSERT_EQ(policy->steps.size(), 4u);
  EXPECT_TRUE(policy->steps[0].episodeStart);
  EXPECT_FALSE(policy->steps[1].episodeStart);
  // A reward travels with the decision after it: 0.25 + 0.5 arrives with the second step as the
  // outcome of the first.
  EXPECT_FLOAT_EQ(policy->steps[1].reward, 0.75f);
  EXPECT_FLOAT_EQ(policy->steps[2].reward, -0.5f);
  EXPECT_FLOAT_EQ(policy->steps[3].reward, 0.0f);
  ASSERT_EQ(policy->ends.size(), 1u);
  // No decision follows the last reward, so the episode's end carries it.
  EXPECT_FLOAT_EQ(policy->ends[0].reward, 0.1f);
  EXPECT_EQ(policy->ends[0].observations, (std::vector<float>{3.0f, -1.5f}));
  EXPECT_EQ(policy->endKinds[0], EpisodeEndKind::Terminated);

  // A new episode: fresh sums, no last action to repeat, and the first decision is marked.
  EXPECT_EQ(agent.episodesBegun, 2);
  EXPECT_FLOAT_EQ(agent.CumulativeReward(), 0.0f);
  // The agent keeps its received actions across episodes, so the test compares counts and does not
  // expect an empty list.
  const std::size_t received = agent.received.size();
  agent.RequestAction();
  EXPECT_EQ(agent.received.size(), received);
  agent.RequestDecision();
  agent.AddReward(0.3f);
  agent.EpisodeInterrupted();
  ASSERT_EQ(policy->steps.size(), 5u);
  EXPECT_TRUE(policy->steps[4].episodeStart);
  EXPECT_FLOAT_EQ(policy->ends[1].reward, 0.3f);
  // An interrupted episode differs from an ended one in its kind, but it still counts as
  // completed.
  EXPECT_EQ(policy->endKinds[1], EpisodeEndKind::Truncated);
  EXPECT_EQ(agent.CompletedEpisodes(), 2);
}

// Refused is not the same as None: without a model a Default behaviour falls back to the
// heuristic, while after a refused one it takes no action.
enum class ModelState { None, Good, Refused };

struct SourceCase {
  const char* name;
  BehaviourType type;
  bool policyConnected;
  ModelState model;
  bool maskBestValue;        // the agent disables value 0 of branch 0
  std::vector<int> actions;  // empty: the agent takes no action
  int errors;                // error lines over three decisions
};

class DecisionSource : public AgentTest, public ::testing::WithParamInterface<SourceCase> {};

// Heuristic answers (2, 1), the connected policy (1, 1), the tiny model (0, 0) on (3, -1.5).
TEST_P(DecisionSource, FollowsTheBehaviourType) {
  const SourceCase& c = GetParam();
  RecordingAgent& agent = MakeAgent(c.type);
  agent.heuristicActions = {2, 1};
  // Value 0 is the model's own first choice in this branch, so the mask has to change the result.
  if (c.maskBestValue) agent.mask = [](agents::ActionMask& m) { m.SetActionEnabled(0, 0, false); };
  auto policy = std::make_shared<RecordingPolicy>();
  if (c.policyConnected) agent.SetPolicy(policy);
  // The tiny model normalises (3, -1.5) to (1, -1), and its hidden values are tanh(0.75) = 0.635
  // and tanh(-0.5) = -0.462. The first head scores about 0.635, -0.462 and -0.897, so value 0
  // wins, or value 1 once 0 is masked. The second head scores about 1.73 against 0.9, so value 0
  // wins there.
  if (c.model == ModelState::Good) {
    ASSERT_TRUE(parameters->SetModel(std::make_shared<agents::PolicyModel>(TinyNetwork())).Ok());
  }
  if (c.model == ModelState::Refused) {
    EXPECT_FALSE(parameters->LoadModel("/nonexistent/fight.policy").Ok());
  }

  // Three decisions show that a missing or refused model logs one error in all and not one for
  // each decision.
  for (int i = 0; i < 3; ++i) agent.RequestDecision();
  if (c.actions.empty()) {
    EXPECT_TRUE(agent.received.empty());
  } else {
    // Stops here on a wrong count, since back() needs at least one entry.
    ASSERT_EQ(agent.received.size(), 3u);
    const auto chosen = agent.received.back().DiscreteActions();
    EXPECT_EQ(std::vector<int>(chosen.begin(), chosen.end()), c.actions);
  }
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), c.errors);
}

// Read together, the Default cases give the order of sources: a connected policy, then the model,
// then the heuristic. The two restricted types keep to their own source even when others are
// present, and InferenceOnly without a usable model does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecisionSource,
    ::testing::Values(
        SourceCase{"DefaultPrefersTheTrainer", BehaviourType::Default, true, ModelState::Good, false, {1, 1}, 0},
        SourceCase{"DefaultUsesTheModel", BehaviourType::Default, false, ModelState::Good, false, {0, 0}, 0},
        SourceCase{"DefaultModelHonoursTheMask", BehaviourType::Default, false, ModelState::Good, true, {1, 0}, 0},
        SourceCase{"DefaultFallsBackToHeuristic", BehaviourType::Default, false, ModelState::None, false, {2, 1}, 0},
        SourceCase{"DefaultRefusedModelActsNot", BehaviourType::Default, false, ModelState::Refused, false, {}, 1},
        SourceCase{"HeuristicOnlyIgnoresModelAndTrainer",
                   BehaviourType::HeuristicOnly,
                   true,
                   ModelState::Good,
                   false,
                   {2, 1},
                   0},
        SourceCase{
            "InferenceOnlyIgnoresTrainer", BehaviourType::InferenceOnly, true, ModelState::Good, false, {0, 0}, 0},
        SourceCase{
            "InferenceOnlyWithoutModelActsNot", BehaviourType::InferenceOnly, false, ModelState::None, false, {}, 1},
        SourceCase{"InferenceOnlyRefusedModelActsNot",
                   BehaviourType::InferenceOnly,
                   false,
                   ModelState::Refused,
                   false,
                   {},
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, RefusedModelFileIsLoggedOnceWithItsReasonAndTheGameGoesOn) {
  RecordingAgent& agent = MakeAgent(BehaviourType::InferenceOnly);
  // A good file of another behaviour's shape: three values in one branch.
  agents::Mlp<float> other;
  // The input width of 2 matches the behaviour, so the branches alone cause the refusal.
  other.headWeights = {Eigen::MatrixXf::Ones(3, 2)};
  other.headBiases = {Eigen::VectorXf::Zero(3)};
  const auto path = ScratchPath("other.policy");
  ASSERT_TRUE(agents::PolicyModelFile::Write(path, agents::PolicyModel(other)).Ok());
  auto status = parameters->LoadModel(path);
  // Removed before the next assertion, which could return early and leave the file behind.
  std::filesystem::remove(path);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.ErrorMessage(), path.string() +
                                       ": __metadata__.branchSizes: expected [3,2] as behaviour "
                                       "\"Fight\" describes, got [3]");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, status.ErrorMessage()), 1);
  EXPECT_TRUE(parameters->ModelRefused());

  // The load has already logged the refusal, so neither these decisions nor the ticks may add an
  // error.
  for (int i = 0; i < 3; ++i) agent.RequestDecision();
  Tick(3);
  EXPECT_TRUE(agent.received.empty());
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);

  // A good model afterwards is taken up at the next decision.
  ASSERT_TRUE(parameters->SetModel(std::make_shared<agents::PolicyModel>(TinyNetwork())).Ok());
  agent.RequestDecision();
  EXPECT_EQ(agent.received.size(), 1u);

  // A refused model replaces the good one: no actions again.
  auto refused = parameters->SetModel(std::make_shared<agents::PolicyModel>(other));
  ASSERT_FALSE(refused.Ok());
  // A model set from memory has no path, so the message names the behaviour and compares both
  // shapes.
  EXPECT_EQ(refused.ErrorMessage(),
            "behaviour \"Fight\": model: expected 2 observations, branches [3,2], got 2 "
            "observations, branches [3]");
  agent.RequestDecision();
  EXPECT_EQ(agent.received.size(), 1u);
  // One error for each of the two refusals, with the decision in between adding none.
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 2);
}

TEST_F(AgentTest, ObservationsOfTheWrongWidthArePaddedOrCutWithOneWarning) {
  auto policy = std::make_shared<RecordingPolicy>();
  // The behaviour describes three values while the agent observes two, so the first decision is
  // padded with a 0 at the end.
  RecordingAgent& agent = MakeAgent(BehaviourType::Default, 3);
  agent.SetPolicy(policy);
  agent.RequestDecision();
  // Now one value too many: the fourth is cut and the first three keep their places.
  agent.observations = {1.0f, 2.0f, 3.0f, 4.0f};
  agent.RequestDecision();
  ASSERT_EQ(policy->steps.size(), 2u);
  EXPECT_EQ(policy->steps[0].observations, (std::vector<float>{3.0f, -1.5f, 0.0f}));
  EXPECT_EQ(policy->steps[1].observations, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // The second mismatch goes the other way, yet the agent does not warn again.
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace ragduel::testing
