// Which physics steps decide, which repeat the last action, and the period as a run-time
// difficulty setting (an unset attribute reads 0).
#include <gtest/gtest.h>

#include "AgentsTestKit.h"
#include "support/Fixtures.h"

namespace ragduel::testing {
namespace {

using agents::BehaviourParameters;
using agents::DecisionRequester;
using agents::DecisionRequesterDef;

class DecisionRequesterTest : public AppFixture {
 protected:
  RecordingAgent& MakeAgent(DecisionRequesterDef def) {
    engine::GameObject& object = Create("Agent");
    object.AddComponent<BehaviourParameters>(TinyDescription(agents::BehaviourType::HeuristicOnly));
    requester = &object.AddComponent<DecisionRequester>(def);
    return object.AddComponent<RecordingAgent>();
  }
  // One frame of exactly one fixed step; "." marks a step where the agent heard nothing.
  std::string Steps(RecordingAgent& agent, int count) {
    std::string steps;
    for (int i = 0; i < count; ++i) {
      agent.trace.clear();
      Tick(1, app->GetTime().fixedDeltaTime);
      steps += agent.trace.empty() ? "." : agent.trace;
    }
    return steps;
  }
  DecisionRequester* requester = nullptr;
};

struct RequesterCase {
  const char* name;
  DecisionRequesterDef def;
  const char* steps;  // per physics step: D decision, A repeated action, . nothing
};

class DecisionRequesterTable : public DecisionRequesterTest, public ::testing::WithParamInterface<RequesterCase> {};

TEST_P(DecisionRequesterTable, DecidesOnTheStepsOfItsPeriod) {
  RecordingAgent& agent = MakeAgent(GetParam().def);
  EXPECT_EQ(Steps(agent, 10), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecisionRequesterTable,
    ::testing::Values(
        RequesterCase{"Period5", {.period = 5, .takeActionsBetweenDecisions = false}, "D....D...."},
        RequesterCase{"Period5Repeat", {.period = 5}, "DAAAADAAAA"},
        RequesterCase{"Offset2", {.period = 4, .offset = 2, .takeActionsBetweenDecisions = false}, "..D...D..."},
        // Nothing to repeat before the first decision.
        RequesterCase{"Offset2Repeat", {.period = 4, .offset = 2}, "..DAAADAAA"},
        RequesterCase{
            "NegativeOffset", {.period = 3, .offset = -1, .takeActionsBetweenDecisions = false}, ".D..D..D.."},
        RequesterCase{"Period1", {.period = 1}, "DDDDDDDDDD"},
        RequesterCase{"Period0CountsAs1", {.period = 0}, "DDDDDDDDDD"},
        RequesterCase{"NegativePeriodCountsAs1", {.period = -4}, "DDDDDDDDDD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecisionRequesterTest, PeriodSetAtRunTimeAppliesFromTheNextStep) {
  RecordingAgent& agent = MakeAgent({.period = 5, .takeActionsBetweenDecisions = false});
  EXPECT_EQ(Steps(agent, 3), "D..");
  requester->SetDecisionPeriod(2);  // step 3 is odd: the next decision is at step 4
  EXPECT_EQ(Steps(agent, 4), ".D.D");
  requester->SetDecisionPeriod(0);  // an attribute never set reads 0
  EXPECT_EQ(requester->DecisionPeriod(), 1);
  EXPECT_EQ(Steps(agent, 2), "DD");
}

TEST_F(DecisionRequesterTest, InactiveAgentIsNotAsked) {
  RecordingAgent& agent = MakeAgent({.period = 1});
  agent.SetEnabled(false);
  EXPECT_EQ(Steps(agent, 3), "...");
  agent.SetEnabled(true);
  EXPECT_EQ(Steps(agent, 2), "DD");
}

}  // namespace
}  // namespace ragduel::testing
