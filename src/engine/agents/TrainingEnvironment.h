#pragma once
// TrainingEnvironment: one of the trainer's K independent environments, as its environment
// function sees it. The function runs on the environment's own worker thread: it builds its own
// world (an engine::Application is per thread), connects Policy() to its learning agent
// (Agent::SetPolicy), counts the physics steps it runs, and returns once StopRequested().
//
// Policy() is a bridge: Decide hands the decision (observations, mask, the previous decision's
// reward, episode start) to the trainer and blocks until the trainer has chosen this
// environment's actions; OnEpisodeEnd records the end (terminated or truncated, final
// observations, last reward) and returns at once. The trainer acts only when every environment
// is waiting at a decision (lockstep), so a run repeats exactly whatever the thread timing.
// One learning agent per environment; anything else in it (a frozen opponent running a loaded
// PolicyModel, scripted fighters) is the environment's own business.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/agents/IPolicy.h"

namespace ragduel::engine::agents {

namespace detail {
class Lockstep;
}

class TrainingEnvironment {
 public:
  TrainingEnvironment(detail::Lockstep& lockstep, int index, std::uint64_t seed);
  TrainingEnvironment(const TrainingEnvironment&) = delete;
  TrainingEnvironment& operator=(const TrainingEnvironment&) = delete;

  // 0 .. K-1; environments are told apart by it (which side a fighter starts on, ...).
  int Index() const { return _index; }
  // For the environment's own generators; differs per index and per training run.
  std::uint64_t Seed() const { return _seed; }
  // Shared with the agent; valid while the environment function runs.
  const std::shared_ptr<IPolicy>& Policy() const { return _policy; }
  // Set when the budget is spent or training fails; Decide then returns at once with zeros.
  bool StopRequested() const;
  // Counts physics steps towards the trainer's budget (all environments together), as they run
  // (an IFrameSystem's FixedStep is a natural place). The budget is checked only while every
  // environment waits at a decision, so the count there must not depend on thread timing.
  void AddPhysicsSteps(std::int64_t steps = 1);
  std::int64_t PhysicsSteps() const { return _physicsSteps.load(std::memory_order_relaxed); }

 private:
  detail::Lockstep& _lockstep;  // the trainer's; outlives this environment
  int _index;
  std::uint64_t _seed;
  std::shared_ptr<IPolicy> _policy;
  std::atomic<std::int64_t> _physicsSteps{0};
};

}  // namespace ragduel::engine::agents
