/*
 * Plays corridor episodes in a loop until the environment asks it to stop, calling the policy
 * directly. Each pass of the inner loop counts the physics steps, masks moves into walls, asks for
 * a decision and applies it, while the reward it earns waits in a local variable for the next
 * Decide or OnEpisodeEnd call.
 */
#include "engine/agents/CorridorTask.h"

#include <array>

#include "engine/agents/Agent.h"
#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

namespace {

constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Press = 1;

// Keeps the stand-in work from being optimised away.
volatile double workSink = 0.0;

// A dependent chain of multiply-adds, about one per nanosecond; seeded from the sink so the
// compiler cannot fold it.
void Work(int iterations) {
  if (iterations <= 0) return;
  // The recurrence has its fixed point at 1 (1 * 0.999999 + 1e-6), so x stays bounded however many
  // iterations run.
  double x = workSink + 1.5;
  for (int i = 0; i < iterations; ++i) x = x * 0.999999 + 1e-6;
  workSink = x - 1.5;
}

}  // namespace

BehaviourDescription CorridorBehaviour() { return {.name = "Corridor", .observationSize = 3, .branchSizes = {3, 2}}; }

Trainer::EnvironmentFunction CorridorTask(CorridorTaskDef def) {
  RAGDUEL_ASSERT(def.length >= 2 && def.timeLimit >= 1 && def.physicsStepsPerDecision >= 1,
                 "a corridor task needs room and time");
  return [def](TrainingEnvironment& env) {
    const BehaviourDescription behaviour = CorridorBehaviour();
    TrainingRandom random(env.Seed());
    // Stands for the decision's agent; the trainer never looks into it.
    Agent agent;
    ActionMask mask(behaviour.branchSizes);
    ActionBuffers actions(behaviour.branchSizes.size());
    std::array<float, 3> observations{};
    IPolicy& policy = *env.Policy();
    while (!env.StopRequested()) {
      int position = def.length / 2;
      const int goal = random.Below(2) == 0 ? 0 : def.length - 1;
      float reward = 0.0f;  // since the last decision
      auto observe = [&](int decisionsTaken) {
        // With length 5, cells 0, 2 and 4 give -1, 0 and 1. With a limit of 20, the last entry
        // falls from 1 before the first decision to 0 after the twentieth.
        observations = {2.0f * static_cast<float>(position) / static_cast<float>(def.length - 1) - 1.0f,
                        goal == 0 ? -1.0f : 1.0f,
                        1.0f - static_cast<float>(decisionsTaken) / static_cast<float>(def.timeLimit)};
      };
      for (int t = 0; t < def.timeLimit; ++t) {
        for (int s = 0; s < def.physicsStepsPerDecision; ++s) {
          Work(def.workPerPhysicsStep);
          env.AddPhysicsSteps(1);
        }
        if (env.StopRequested()) return;
        // The mask is reused across decisions, so the wall blocks of the previous cell must be
        // cleared first. Staying is never masked, which leaves the move branch a legal value in
        // every cell.
        mask.EnableAll();
        if (position == 0) mask.SetActionEnabled(0, Left, false);
        if (position == def.length - 1) mask.SetActionEnabled(0, Right, false);
        observe(t);
        policy.Decide({agent, observations, mask, reward, t == 0}, actions);
        // A stop can arrive during Decide; the chosen values are then left unread.
        if (env.StopRequested()) return;
        const auto chosen = actions.DiscreteActions();
        RAGDUEL_ASSERT(mask.IsActionEnabled(0, chosen[0]), "the trainer chose a masked value");
        position += chosen[0] == Left ? -1 : chosen[0] == Right ? 1 : 0;
        reward = -0.01f * def.rewardScale;
        // The move has already been applied, so one decision can step onto the goal and press.
        // With length 5 and scale 1, the best episode takes two decisions: -0.01, then -0.01 + 1,
        // a return of 0.98.
        if (chosen[1] == Press && position == goal) {
          observe(t + 1);
          policy.OnEpisodeEnd({agent, observations, reward + def.rewardScale, EpisodeEndKind::Terminated});
          reward = 0.0f;
          break;
        }
        // This adds to the step cost: a wrong press costs 0.11 in total at scale 1.
        if (chosen[1] == Press) reward -= 0.1f * def.rewardScale;
        if (t + 1 == def.timeLimit) {
          observe(t + 1);
          policy.OnEpisodeEnd({agent, observations, reward, EpisodeEndKind::Truncated});
        }
      }
    }
  };
}

}  // namespace ragduel::engine::agents
