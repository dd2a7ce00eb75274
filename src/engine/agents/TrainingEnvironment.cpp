#include "engine/agents/TrainingEnvironment.h"

#include <algorithm>

#include "engine/agents/detail/Lockstep.h"
#include "engine/core/Assert.h"

namespace ragduel::engine::agents {

namespace {

// The environment's end of the bridge: everything goes through the lockstep.
class EnvironmentPolicy final : public IPolicy {
 public:
  EnvironmentPolicy(detail::Lockstep& lockstep, int index) : _lockstep(lockstep), _index(index) {}
  void Decide(const DecisionStep& step, ActionBuffers& actions) override { _lockstep.Decide(_index, step, actions); }
  void OnEpisodeEnd(const EpisodeEnd& end) override { _lockstep.EndEpisode(_index, end); }

 private:
  detail::Lockstep& _lockstep;
  int _index;
};

}  // namespace

TrainingEnvironment::TrainingEnvironment(detail::Lockstep& lockstep, int index, std::uint64_t seed)
    : _lockstep(lockstep), _index(index), _seed(seed), _policy(std::make_shared<EnvironmentPolicy>(lockstep, index)) {}

bool TrainingEnvironment::StopRequested() const { return _lockstep.StopRequested(); }

void TrainingEnvironment::AddPhysicsSteps(std::int64_t steps) {
  RAGDUEL_ASSERT(steps >= 0, "physics steps are counted up");
  _physicsSteps.fetch_add(steps, std::memory_order_relaxed);
  _lockstep.AddPhysicsSteps(steps);
}

namespace detail {

Lockstep::Lockstep(int environmentCount, int observationSize, std::vector<int> branchSizes,
                   std::int64_t physicsStepBudget, std::int64_t physicsStepsBefore)
    : _slots(static_cast<std::size_t>(environmentCount)),
      _branchSizes(std::move(branchSizes)),
      _budget(physicsStepBudget),
      _physicsSteps(physicsStepsBefore) {
  int values = 0;
  for (int size : _branchSizes) values += size;
  for (EnvironmentSlot& slot : _slots) {
    slot.observations.resize(static_cast<std::size_t>(observationSize));
    slot.enabled.resize(static_cast<std::size_t>(values));
    slot.actions.resize(_branchSizes.size());
  }
}

void Lockstep::Decide(int index, const DecisionStep& step, ActionBuffers& actions) {
  RAGDUEL_ASSERT(actions.BranchCount() == _branchSizes.size(), "the agent's branches differ from the trainer's");
  RAGDUEL_ASSERT(step.mask.BranchCount() == static_cast<int>(_branchSizes.size()), "mask of another behaviour");
  std::unique_lock lock(_mutex);
  EnvironmentSlot& slot = _slots[index];
  actions.Clear();
  if (StopRequested()) return;
  RAGDUEL_ASSERT(step.observations.size() == slot.observations.size(), "observation width differs from the trainer's");
  std::copy(step.observations.begin(), step.observations.end(), slot.observations.begin());
  std::size_t at = 0;
  for (int b = 0; b < static_cast<int>(_branchSizes.size()); ++b)
    for (int a = 0; a < _branchSizes[b]; ++a) slot.enabled[at++] = step.mask.IsActionEnabled(b, a) ? 1 : 0;
  slot.reward = step.reward;
  slot.episodeStart = step.episodeStart;
  slot.pending = true;
  slot.released = false;
  ++_pending;
  if (TrainerMayAct()) _trainerWake.notify_one();
  slot.wake.wait(lock, [&] { return slot.released || StopRequested(); });
  if (slot.released) std::copy(slot.actions.begin(), slot.actions.end(), actions.DiscreteActions().begin());
  if (slot.pending) {  // stopped before the trainer answered
    slot.pending = false;
    --_pending;
  }
}

void Lockstep::EndEpisode(int index, const EpisodeEnd& end) {
  std::lock_guard lock(_mutex);
  EnvironmentSlot& slot = _slots[index];
  // A second end before any new decision has nothing left to credit.
  if (StopRequested() || slot.ended) return;
  RAGDUEL_ASSERT(end.observations.size() == slot.observations.size(), "observation width differs from the trainer's");
  slot.ended = true;
  slot.endKind = end.kind;
  slot.endReward = end.reward;
  slot.finalObservations.assign(end.observations.begin(), end.observations.end());
}

void Lockstep::Finish(int index, std::string failure) {
  std::lock_guard lock(_mutex);
  EnvironmentSlot& slot = _slots[index];
  slot.finished = true;
  if (!failure.empty()) {
    slot.failure = std::move(failure);
    _failed = true;
  }
  ++_finished;
  _trainerWake.notify_one();
}

void Lockstep::AddPhysicsSteps(std::int64_t steps) {
  const std::int64_t before = _physicsSteps.fetch_add(steps, std::memory_order_acq_rel);
  // Only the step that crosses the budget wakes the trainer: an environment that never decides
  // still ends the run.
  if (before < _budget && before + steps >= _budget) {
    std::lock_guard lock(_mutex);
    _trainerWake.notify_one();
  }
}

bool Lockstep::TrainerMayAct() const {
  return _failed || BudgetReached() || _finished == Count() || (_pending > 0 && _pending + _finished == Count());
}

std::unique_lock<std::mutex> Lockstep::Wait() {
  std::unique_lock lock(_mutex);
  _trainerWake.wait(lock, [&] { return TrainerMayAct(); });
  return lock;
}

void Lockstep::Release(int index) {
  EnvironmentSlot& slot = _slots[index];
  RAGDUEL_ASSERT(slot.pending, "only a waiting environment is answered");
  slot.pending = false;
  slot.released = true;
  --_pending;
  slot.wake.notify_one();
}

void Lockstep::RequestStop() {
  std::lock_guard lock(_mutex);
  _stop.store(true, std::memory_order_release);
  for (EnvironmentSlot& slot : _slots) slot.wake.notify_one();
}

}  // namespace detail
}  // namespace ragduel::engine::agents
