/*
 * Carries decisions, rewards and step counts from environment threads to a trainer, and the
 * actions back, through one slot per environment. Decide fills the slot and asks the answer
 * function; if that declines, the thread sleeps until Release or RequestStop. When turns are in
 * force, an environment takes one in Begin, gives it up while held back and for good in Finish,
 * and the one furthest behind goes next. A mutex guards the slots, except for the step counters,
 * which are atomics. A standalone environment has no exchange and asks its own policy.
 */
#include "engine/agents/TrainingEnvironment.h"

#include <algorithm>

#include "engine/agents/detail/DecisionExchange.h"
#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

namespace {

// The environment's end of the bridge: everything goes through the exchange.
class EnvironmentPolicy final : public IPolicy {
 public:
  EnvironmentPolicy(detail::DecisionExchange& exchange, int index) : _exchange(exchange), _index(index) {}
  void Decide(const DecisionStep& step, ActionBuffers& actions) override { _exchange.Decide(_index, step, actions); }
  void OnEpisodeEnd(const EpisodeEnd& end) override { _exchange.EndEpisode(_index, end); }

 private:
  // A reference, so the exchange must outlive every shared copy of this policy.
  detail::DecisionExchange& _exchange;
  int _index;
};

}  // namespace

TrainingEnvironment::TrainingEnvironment(detail::DecisionExchange& exchange, int index, std::uint64_t seed)
    : _exchange(&exchange),
      _index(index),
      _seed(seed),
      _policy(std::make_shared<EnvironmentPolicy>(exchange, index)) {}

// Without an exchange the environment ends itself once its own steps reach `physicsSteps`.
TrainingEnvironment::TrainingEnvironment(std::shared_ptr<IPolicy> policy, int index, std::uint64_t seed,
                                         std::int64_t physicsSteps)
    : _exchange(nullptr), _index(index), _limit(physicsSteps), _seed(seed), _policy(std::move(policy)) {
  RAGDUEL_ASSERT(_policy != nullptr, "a standalone environment needs a policy");
}

bool TrainingEnvironment::StopRequested() const {
  return _exchange ? _exchange->StopRequested(_index) : PhysicsSteps() >= _limit;
}

// The environment's own counter takes all the steps, while the exchange caps its count at the
// allowance.
void TrainingEnvironment::AddPhysicsSteps(std::int64_t steps) {
  RAGDUEL_ASSERT(steps >= 0, "physics steps are counted up");
  _physicsSteps.fetch_add(steps, std::memory_order_relaxed);
  if (_exchange) _exchange->AddPhysicsSteps(_index, steps);
}

namespace detail {

// A thread count of 0 or less, or above the environment count, lets all run at once. The buffers
// get their sizes here, which later calls assert against. As an example of the shares, 10 steps
// over 3 environments give 4, 3 and 3.
DecisionExchange::DecisionExchange(int environmentCount, int observationSize, std::vector<int> branchSizes,
                                   std::int64_t physicsSteps, AnswerFunction answer, int threads)
    : _slots(static_cast<std::size_t>(environmentCount)),
      _branchSizes(std::move(branchSizes)),
      _answer(std::move(answer)),
      _threads(threads <= 0 ? environmentCount : std::min(threads, environmentCount)) {
  int values = 0;
  for (int size : _branchSizes) values += size;
  for (int i = 0; i < environmentCount; ++i) {
    EnvironmentSlot& slot = Slot(i);
    slot.observations.resize(static_cast<std::size_t>(observationSize));
    slot.enabled.resize(static_cast<std::size_t>(values));
    slot.actions.resize(_branchSizes.size());
    // Even shares; the first environments take the remainder.
    slot.allowance.store(physicsSteps / environmentCount + (i < physicsSteps % environmentCount ? 1 : 0));
  }
}

void DecisionExchange::Begin(int index) {
  std::unique_lock lock(_mutex);
  TakeTurn(index, lock);
}

// Needs the lock. Fewest answers come first, then fewest steps: (4, 900) goes before (5, 100), and
// (4, 80) before (4, 90). A tie goes to the lower index because the comparison is strict, and -1
// means that nobody waits.
int DecisionExchange::NextInTurn() const {
  int next = -1;
  for (int i = 0; i < Count(); ++i) {
    const EnvironmentSlot& slot = _slots[static_cast<std::size_t>(i)];
    if (!slot.queued) continue;
    if (next < 0) {
      next = i;
      continue;
    }
    const EnvironmentSlot& best = _slots[static_cast<std::size_t>(next)];
    // Waiting environments do not count steps: their counters stand still.
    const auto key = [](const EnvironmentSlot& s) {
      return std::pair(s.answered, s.counted.load(std::memory_order_relaxed));
    };
    if (key(slot) < key(best)) next = i;
  }
  return next;
}

void DecisionExchange::TakeTurn(int index, std::unique_lock<std::mutex>& lock) {
  if (!Turns()) return;
  EnvironmentSlot& slot = Slot(index);
  RAGDUEL_ASSERT(!slot.running && !slot.queued, "an environment takes one turn at a time");
  slot.queued = true;
  ++_queued;
  // A woken thread goes on only if it is the one chosen, so a stray wake does no harm to the
  // order. A stop lets everyone through regardless of the thread limit, so that they can return.
  slot.turn.wait(lock, [&] { return Stopped() || (_running < _threads && NextInTurn() == index); });
  slot.queued = false;
  --_queued;
  slot.running = true;
  ++_running;
  // Another turn may still be free (several were given up before anyone woke).
  if (_running < _threads)
    if (const int next = NextInTurn(); next >= 0) Slot(next).turn.notify_one();
}

// Needs the lock. Does nothing for an environment without a turn. It only wakes the next one,
// which claims the turn itself in TakeTurn.
void DecisionExchange::GiveUpTurn(int index) {
  EnvironmentSlot& slot = Slot(index);
  if (!Turns() || !slot.running) return;
  slot.running = false;
  --_running;
  if (const int next = NextInTurn(); next >= 0 && _running < _threads) Slot(next).turn.notify_one();
}

void DecisionExchange::Decide(int index, const DecisionStep& step, ActionBuffers& actions) {
  RAGDUEL_ASSERT(actions.BranchCount() == _branchSizes.size(), "the agent's branches differ from the trainer's");
  RAGDUEL_ASSERT(step.mask.BranchCount() == static_cast<int>(_branchSizes.size()), "mask of another behaviour");
  actions.Clear();
  if (StopRequested(index)) return;
  std::unique_lock lock(_mutex);
  EnvironmentSlot& slot = Slot(index);
  RAGDUEL_ASSERT(step.observations.size() == slot.observations.size(), "observation width differs from the trainer's");
  std::copy(step.observations.begin(), step.observations.end(), slot.observations.begin());
  // Lays the mask out branch after branch: with branches of 3 and 2 actions, action 1 of the
  // second branch lands at index 4.
  std::size_t at = 0;
  for (int b = 0; b < static_cast<int>(_branchSizes.size()); ++b)
    for (int a = 0; a < _branchSizes[b]; ++a) slot.enabled[at++] = step.mask.IsActionEnabled(b, a) ? 1 : 0;
  slot.reward = step.reward;
  slot.episodeStart = step.episodeStart;
  // Cleared before the answer is asked for; a true left from an earlier release would end the wait
  // below at once.
  slot.released = false;
  if (_answer(index)) {
    ++slot.answered;
    std::copy(slot.actions.begin(), slot.actions.end(), actions.DiscreteActions().begin());
    // Hands the turn on when someone waiting is further behind (TakeTurn gives it straight back
    // otherwise).
    if (_queued > 0) {
      // The lock is held from here until TakeTurn has queued this environment too, so it competes
      // with the others on equal terms. With 6 answers it yields to one with 5 but goes on before
      // one with 7.
      GiveUpTurn(index);
      TakeTurn(index, lock);
    }
    return;
  }
  slot.pending = true;
  ++_heldBack;
  _trainerWake.notify_one();
  // Frees the thread for environments whose share is not yet full; if sleepers kept their turns,
  // those could never run and the rollout would not fill.
  GiveUpTurn(index);
  slot.wake.wait(lock, [&] { return slot.released || Stopped(); });
  // Release clears `pending`, so finding it still set means that a stop ended the wait and the
  // slot holds no new actions.
  const bool answered = !slot.pending;
  if (!answered) {  // stopped before the trainer answered
    slot.pending = false;
    --_heldBack;
  }
  TakeTurn(index, lock);
  if (answered) std::copy(slot.actions.begin(), slot.actions.end(), actions.DiscreteActions().begin());
}

void DecisionExchange::EndEpisode(int index, const EpisodeEnd& end) {
  if (StopRequested(index)) return;
  std::lock_guard lock(_mutex);
  EnvironmentSlot& slot = Slot(index);
  // A second end before any new decision has nothing left to credit.
  if (slot.ended) return;
  RAGDUEL_ASSERT(end.observations.size() == slot.observations.size(), "observation width differs from the trainer's");
  slot.ended = true;
  slot.endKind = end.kind;
  slot.endReward = end.reward;
  slot.finalObservations.assign(end.observations.begin(), end.observations.end());
}

// An empty `failure` means that the environment returned normally.
void DecisionExchange::Finish(int index, std::string failure) {
  std::lock_guard lock(_mutex);
  EnvironmentSlot& slot = Slot(index);
  slot.finished = true;
  if (!failure.empty()) {
    slot.failure = std::move(failure);
    _failed = true;
  }
  ++_finished;
  GiveUpTurn(index);
  // What an environment leaves of its allowance goes to those still running.
  const std::int64_t left = slot.allowance.load() - slot.counted.load();
  if (left > 0 && !Stopped()) {
    slot.returnedEarly = true;
    // Lowered to what was counted, so that the steps handed on are not also kept here.
    slot.allowance.store(slot.counted.load());
    std::vector<EnvironmentSlot*> running;
    for (EnvironmentSlot& other : _slots)
      if (!other.finished) running.push_back(&other);
    // 7 steps left among 3 environments go out as 3, 2 and 2, the comparison adding 1 for the
    // remainder. With none running the loop is skipped, and so is the division by zero.
    for (std::size_t k = 0; k < running.size(); ++k)
      running[k]->allowance.fetch_add(left / static_cast<std::int64_t>(running.size()) +
                                      (static_cast<std::int64_t>(k) < left % static_cast<std::int64_t>(running.size())));
  }
  _trainerWake.notify_one();
}

// Runs without the lock. Steps past the allowance are not counted: with room for 3, a call with 5
// adds 3.
void DecisionExchange::AddPhysicsSteps(int index, std::int64_t steps) {
  EnvironmentSlot& slot = Slot(index);
  // Only the environment's own thread counts; the allowance only grows.
  const std::int64_t counted = slot.counted.load(std::memory_order_relaxed);
  const std::int64_t room = std::max<std::int64_t>(0, slot.allowance.load(std::memory_order_acquire) - counted);
  slot.counted.store(counted + std::min(steps, room), std::memory_order_release);
}

// Returns with the lock held, whether something is due or the time ran out, so the caller has to
// look which it was.
std::unique_lock<std::mutex> DecisionExchange::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_mutex);
  _trainerWake.wait_for(lock, timeout, [&] { return Due(); });
  return lock;
}

// The counters are read one after another while environments may be running, so the sum is not a
// snapshot of one instant.
std::int64_t DecisionExchange::PhysicsSteps() const {
  std::int64_t total = 0;
  for (const EnvironmentSlot& slot : _slots) total += slot.counted.load(std::memory_order_acquire);
  return total;
}

// Needs the lock, with the actions already in the slot: the woken thread copies them out as soon
// as it can go on.
void DecisionExchange::Release(int index) {
  EnvironmentSlot& slot = Slot(index);
  RAGDUEL_ASSERT(slot.pending, "only a held-back environment is answered");
  slot.pending = false;
  slot.released = true;
  slot.answered = 1;  // the first decision of the next rollout
  --_heldBack;
  slot.wake.notify_one();
}

// The flag is set under the lock so that a thread about to sleep cannot miss it. Both conditions
// are signalled because an environment may be waiting for an answer or for a turn.
void DecisionExchange::RequestStop() {
  std::lock_guard lock(_mutex);
  _stop.store(true, std::memory_order_release);
  for (EnvironmentSlot& slot : _slots) {
    slot.wake.notify_one();
    slot.turn.notify_one();
  }
}

}  // namespace detail
}  // namespace ragduel::engine::agents
