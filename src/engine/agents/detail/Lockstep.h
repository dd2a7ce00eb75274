#pragma once
// Lockstep: the meeting point of the trainer's thread and its K environment threads.
//
// An environment's slot, by state (all fields guarded by the one mutex):
//   running   the environment steps its world; may record an episode end
//   pending   blocked in Decide, its decision copied in; the trainer may read and answer it
//   finished  its function returned (or threw); never pending again
// The trainer wakes when every slot is pending or finished, when the physics step budget is
// reached, or when an environment failed. While it works, no environment runs: every one of
// them is blocked or gone, so what it reads cannot change under it.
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
  bool released = false;  // the trainer answered; `actions` holds the choice
  bool finished = false;
  std::string failure;  // what the environment function threw, if it did

  std::vector<float> observations;
  std::vector<std::uint8_t> enabled;  // per value of every branch, in branch order
  float reward = 0.0f;
  bool episodeStart = false;
  std::vector<int> actions;

  bool ended = false;  // an episode end since the last decision
  EpisodeEndKind endKind = EpisodeEndKind::Terminated;
  float endReward = 0.0f;
  std::vector<float> finalObservations;

  std::condition_variable wake;
};

class Lockstep {
 public:
  Lockstep(int environmentCount, int observationSize, std::vector<int> branchSizes, std::int64_t physicsStepBudget,
           std::int64_t physicsStepsBefore);

  // Environment side (any environment thread).
  void Decide(int index, const DecisionStep& step, ActionBuffers& actions);
  void EndEpisode(int index, const EpisodeEnd& end);
  void Finish(int index, std::string failure);
  void AddPhysicsSteps(std::int64_t steps);
  bool StopRequested() const { return _stop.load(std::memory_order_acquire); }

  // Trainer side. Wait returns with the lock held, when the trainer may act.
  std::unique_lock<std::mutex> Wait();
  bool BudgetReached() const { return PhysicsSteps() >= _budget; }
  std::int64_t PhysicsSteps() const { return _physicsSteps.load(std::memory_order_acquire); }
  // Hands `slot.actions` back to a pending environment.
  void Release(int index);
  void RequestStop();

  int Count() const { return static_cast<int>(_slots.size()); }
  EnvironmentSlot& Slot(int index) { return _slots[index]; }
  bool AllFinished() const { return _finished == Count(); }
  bool AnyFailed() const { return _failed; }

 private:
  bool TrainerMayAct() const;

  std::mutex _mutex;
  std::condition_variable _trainerWake;
  std::vector<EnvironmentSlot> _slots;
  std::vector<int> _branchSizes;
  std::int64_t _budget;
  std::atomic<std::int64_t> _physicsSteps;  // all environments, this run and the ones before
  std::atomic<bool> _stop{false};
  int _pending = 0;
  int _finished = 0;
  bool _failed = false;
};

}  // namespace ragduel::engine::agents::detail
