#pragma once
// CorridorTask: a tiny built-in training task for tests and benchmarks, written as an environment
// function that calls the environment's policy directly (no scene).
//
// A corridor of `length` cells; each episode the agent starts in the middle and the goal is at
// one end, drawn from the environment's seed. Observations (3): position in [-1, 1], goal side
// (-1 or +1), share of the time limit left. Branch 0 (3 values): stay, left, right; a move into
// a wall is masked. Branch 1 (2 values): wait, press, after the move. Rewards: -0.01 per
// decision; pressing at the goal +1 and the episode terminates; pressing elsewhere -0.1. At the
// time limit the episode is truncated. Best return: 1 - 0.01 * (length / 2), times `rewardScale`.
#include <cstdint>

#include "engine/agents/Trainer.h"

namespace ragduel::engine::agents {

struct CorridorTaskDef {
  int length = 5;                   // cells, >= 2
  int timeLimit = 20;               // decisions per episode
  int physicsStepsPerDecision = 1;  // counted towards the budget
  int workPerPhysicsStep = 0;       // arithmetic per physics step, standing in for a world's cost
  float rewardScale = 1.0f;         // every reward times this (a duel's rewards are some 20 times larger)
};

BehaviourDescription CorridorBehaviour();
Trainer::EnvironmentFunction CorridorTask(CorridorTaskDef def = {});

}  // namespace ragduel::engine::agents
