#pragma once
// DecisionExchange: where the trainer's thread meets its K environment threads.
//
// Environments run freely on their own threads and meet the trainer only at their own decisions.
// Between two updates the policy is fixed, so Decide answers on the environment's own thread: it
// copies the decision into the environment's slot and calls the trainer's answer function (under
// the one mutex: a forward pass of a small network, microseconds), which credits the decision's
// reward and chooses the actions. No environment waits for another's decision, nor for a thread
// hop. When the environment's share of the rollout is full the answer function declines: the
// environment waits in Decide (held back) until the trainer has run the update, once every
// running environment is held back or finished, and then answers it with the new policy.
//
// An environment's slot, by state (all fields guarded by the one mutex unless atomic):
//   running    the environment steps its world; may record an episode end
//   held back  blocked in Decide, its decision copied in and credited, awaiting the update
//   finished   its function returned (or threw); never held back again
//
// Turns: at most `threads` environments step their worlds at once (fewer threads than
// environments: the rest wait for a turn, blocked on their own threads). An environment takes a
// turn before its function starts and gives it up while held back and once finished; at each
// decision it hands its turn on when a waiting environment is further behind (fewer decisions
// answered since the update, then fewer physics steps counted, then the lower index). So the
// environments reach the end of their shares together and the rollout's tail is shared out, instead
// of the last one alone running its share out while the cores idle. Turns decide only when an
// environment runs, never what it does: a seed repeats for a given environment count whatever the
// thread count. An environment that never decides keeps its turn: with fewer threads than
// environments, every environment must decide now and then.
//
// Budget: each environment is given an allowance of physics steps (the run's budget split evenly)
// and stops, on its own, once it has run them; steps beyond it are not counted. So the total is
// exactly the budget, and what each environment does depends on its own world alone, never on
// how fast the others run. An environment that returns early hands what it leaves to the others.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/agents/IPolicy.h"

namespace ragduel::engine::agents::detail {

struct EnvironmentSlot {
  bool pending = false;   // held back: the decision in the slot waits for the update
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

  bool running = false;  // holds a turn
  bool queued = false;   // waits for a turn
  int answered = 0;      // decisions answered since the last update

  std::condition_variable wake;  // the trainer answered a held-back decision
  std::condition_variable turn;  // a turn may be this environment's
};

class DecisionExchange {
 public:
  // Called with the lock held and the decision in the slot: fills `slot.actions` and returns
  // true, or returns false to hold the environment back until the update.
  using AnswerFunction = std::function<bool(int index)>;

  // `physicsSteps`: this run's budget, shared out between the environments. `answer` is called
  // on environment threads, one at a time. `threads`: turns, at most this many environments
  // running at once (0, or more than the environments: every one runs freely).
  DecisionExchange(int environmentCount, int observationSize, std::vector<int> branchSizes, std::int64_t physicsSteps,
                   AnswerFunction answer, int threads = 0);

  // Environment side (the environment's own thread). Begin waits for the environment's first
  // turn: call it before the environment function, and Finish after it.
  void Begin(int index);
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

  // Trainer side. Wait returns with the lock held once Due(), or `timeout` passed.
  std::unique_lock<std::mutex> Wait(std::chrono::milliseconds timeout);
  // With the lock held: the trainer has work. Every environment still running is held back (and
  // at least one is), every one finished, or one failed. Finishing counts as much as being held
  // back: the last one to stop at its share while another waits is what completes the rollout.
  bool Due() const { return _failed || _finished == Count() || (_heldBack > 0 && _heldBack + _finished == Count()); }
  // Hands `slot.actions` back to a held-back environment.
  void Release(int index);
  void RequestStop();
  // Counted physics steps of this run, over all environments.
  std::int64_t PhysicsSteps() const;

  int Count() const { return static_cast<int>(_slots.size()); }
  int Threads() const { return _threads; }
  EnvironmentSlot& Slot(int index) { return _slots[static_cast<std::size_t>(index)]; }
  bool AllFinished() const { return _finished == Count(); }
  bool AnyFailed() const { return _failed; }

 private:
  // With the lock held. TakeTurn waits until a turn is free and this environment is the furthest
  // behind of those waiting (or the run stopped: then it runs at once, so that it can return).
  void TakeTurn(int index, std::unique_lock<std::mutex>& lock);
  void GiveUpTurn(int index);
  // Fewer turns than environments; otherwise every one runs freely and turns are never taken.
  bool Turns() const { return _threads < Count(); }
  // The waiting environment that goes first, or -1.
  int NextInTurn() const;

  std::mutex _mutex;
  std::condition_variable _trainerWake;
  std::vector<EnvironmentSlot> _slots;
  std::vector<int> _branchSizes;
  AnswerFunction _answer;
  std::atomic<bool> _stop{false};
  int _threads;
  int _running = 0;  // environments holding a turn
  int _queued = 0;   // environments waiting for one
  int _heldBack = 0;
  int _finished = 0;
  bool _failed = false;
};

}  // namespace ragduel::engine::agents::detail
