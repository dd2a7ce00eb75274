#pragma once
// DecisionExchange: where the trainer's thread meets its K environment threads.
//
// Environments run freely on their own threads and meet the trainer only at their own decisions:
// Decide copies the decision into the environment's slot and blocks until the trainer answers
// that slot. The trainer answers every waiting slot it finds at once (a batch), so no environment
// waits for the others to reach a decision.
//
// An environment's slot, by state (all fields guarded by the one mutex unless atomic):
//   running   the environment steps its world; may record an episode end
//   pending   blocked in Decide, its decision copied in; `seen` once the trainer has credited it
//   finished  its function returned (or threw); never pending again
// The trainer may hold back a seen pending slot (its share of the rollout is full) until the
// update; a slot is never answered twice.
//
// Budget: each environment is given an allowance of physics steps (the run's budget split evenly)
// and stops, on its own, once it has run them; steps beyond it are not counted. So the total is
// exactly the budget, and what each environment does depends on its own world alone, never on
// how fast the others run. An environment that returns early hands what it leaves to the others.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/agents/IPolicy.h"

namespace ragduel::engine::agents::detail {

struct EnvironmentSlot {
  bool pending = false;
  bool seen = false;      // the trainer has taken in the pending decision
  bool released = false;  // the trainer answered; `actions` holds the choice
  bool finished = false;
  bool returnedEarly = false;  // finished with steps of its allowance left
  std::string failure;         // what the environment function threw, if it did

  std::vector<float> observations;
  std::vector<std::uint8_t> enabled;  // per value of every branch, in branch order
  float reward = 0.0f;
  bool episodeStart = false;
  std::vector<int> actions;

  bool ended = false;  // an episode end since the last decision
  EpisodeEndKind endKind = EpisodeEndKind::Terminated;
  float endReward = 0.0f;
  std::vector<float> finalObservations;

  std::atomic<std::int64_t> counted{0};    // physics steps counted towards the budget
  std::atomic<std::int64_t> allowance{0};  // physics steps this environment may count

  std::condition_variable wake;
};

class DecisionExchange {
 public:
  // `physicsSteps`: this run's budget, shared out between the environments.
  DecisionExchange(int environmentCount, int observationSize, std::vector<int> branchSizes, std::int64_t physicsSteps);

  // Environment side (the environment's own thread).
  void Decide(int index, const DecisionStep& step, ActionBuffers& actions);
  void EndEpisode(int index, const EpisodeEnd& end);
  void Finish(int index, std::string failure);
  void AddPhysicsSteps(int index, std::int64_t steps);
  // The run is over, or this environment has run its allowance.
  bool StopRequested(int index) const {
    const EnvironmentSlot& slot = _slots[static_cast<std::size_t>(index)];
    return Stopped() || slot.counted.load(std::memory_order_acquire) >= slot.allowance.load(std::memory_order_acquire);
  }
  bool Stopped() const { return _stop.load(std::memory_order_acquire); }

  // Trainer side. Wait returns with the lock held once a decision awaits the trainer's eye, an
  // environment finished or failed.
  std::unique_lock<std::mutex> Wait();
  // Marks a pending slot seen (the trainer took in its decision).
  void See(int index);
  // Hands `slot.actions` back to a pending environment.
  void Release(int index);
  void RequestStop();
  // Counted physics steps of this run, over all environments.
  std::int64_t PhysicsSteps() const;

  int Count() const { return static_cast<int>(_slots.size()); }
  EnvironmentSlot& Slot(int index) { return _slots[static_cast<std::size_t>(index)]; }
  bool AllFinished() const { return _finished == Count(); }
  bool AnyFailed() const { return _failed; }

 private:
  std::mutex _mutex;
  std::condition_variable _trainerWake;
  std::vector<EnvironmentSlot> _slots;
  std::vector<int> _branchSizes;
  std::atomic<bool> _stop{false};
  int _unseen = 0;  // pending slots the trainer has not taken in yet
  int _finished = 0;
  bool _failed = false;
};

}  // namespace ragduel::engine::agents::detail
