#pragma once
// TrainingEnvironment: one of the trainer's K independent environments, as its environment
// function sees it. The function runs on the environment's own worker thread: it builds its own
// world (an engine::Application is per thread), connects Policy() to its learning agent
// (Agent::SetPolicy), counts the physics steps it runs, and returns once StopRequested().
//
// Policy() is a bridge: Decide hands the decision (observations, mask, the previous decision's
// reward, episode start) to the trainer, which chooses this environment's actions; OnEpisodeEnd records the end (terminated or truncated, final
// observations, last reward) and returns at once. Environments never wait for each other at a
// decision: between updates each is answered on its own thread as it comes, and held back only
// when its share of the rollout is full, until the update.
// An environment's run depends on its own world alone, so a seed repeats exactly for a given K
// whatever the thread timing.
// One learning agent per environment; anything else in it (a frozen opponent running a loaded
// PolicyModel, scripted fighters) is the environment's own business.
//
// Standalone: an environment with a policy of its own and no trainer, stopping after a number of
// physics steps (the same worlds run without training, as a benchmark's reference).
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/agents/IPolicy.h"

namespace ragduel::engine::agents {

namespace detail {
class DecisionExchange;
}

class TrainingEnvironment {
 public:
  TrainingEnvironment(detail::DecisionExchange& exchange, int index, std::uint64_t seed);
  TrainingEnvironment(std::shared_ptr<IPolicy> policy, int index, std::uint64_t seed, std::int64_t physicsSteps);
  TrainingEnvironment(const TrainingEnvironment&) = delete;
  TrainingEnvironment& operator=(const TrainingEnvironment&) = delete;

  // 0 .. K-1; environments are told apart by it (which side a fighter starts on, ...).
  int Index() const { return _index; }
  // For the environment's own generators; differs per index and per training run.
  std::uint64_t Seed() const { return _seed; }
  // Shared with the agent; valid while the environment function runs.
  const std::shared_ptr<IPolicy>& Policy() const { return _policy; }
  // Set when this environment has run its share of the budget, or training ends or fails;
  // Decide then returns at once with zeros.
  bool StopRequested() const;
  // Counts physics steps towards the trainer's budget as they run (an IFrameSystem's FixedStep is
  // a natural place); once this environment's share is run, StopRequested turns true.
  void AddPhysicsSteps(std::int64_t steps = 1);
  std::int64_t PhysicsSteps() const { return _physicsSteps.load(std::memory_order_relaxed); }

 private:
  detail::DecisionExchange* _exchange;  // the trainer's, outlives this environment; none standalone
  int _index;
  std::int64_t _limit = 0;  // standalone: physics steps to run
  std::uint64_t _seed;
  std::shared_ptr<IPolicy> _policy;
  std::atomic<std::int64_t> _physicsSteps{0};
};

}  // namespace ragduel::engine::agents
