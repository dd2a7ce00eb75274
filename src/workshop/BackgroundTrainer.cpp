/*
 * Runs a training job on its own thread and hands the result back to the main thread. Begin resets
 * the counters and starts Run, which trains, stores the outcome and then raises _published; Poll
 * sees that flag, joins the thread and settles the final state. Cancel only asks for a stop, so
 * its outcome also arrives through Poll, while Stop blocks until the thread has ended. Counters
 * and outcome cross between the threads through atomics and mutexes.
 */
#include "workshop/BackgroundTrainer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ragduel::workshop {

const char* TrainingStateName(TrainingState state) {
  switch (state) {
    case TrainingState::Idle:
      return "idle";
    case TrainingState::Running:
      return "running";
    case TrainingState::Cancelling:
      return "cancelling";
    case TrainingState::Finished:
      return "finished";
    case TrainingState::Cancelled:
      return "cancelled";
    case TrainingState::Failed:
      return "failed";
  }
  return "idle";
}

BackgroundTrainer::BackgroundTrainer(BackgroundTrainerDef def) : _target(def.target), _def(std::move(def)) {}

BackgroundTrainer::~BackgroundTrainer() { Stop(); }

bool BackgroundTrainer::Begin() {
  // Cancelling is refused too, because that run's thread still uses _trainer, which is replaced
  // below.
  if (_state == TrainingState::Running || _state == TrainingState::Cancelling || !_def.environment || !_target)
    return false;
  if (_thread.joinable()) _thread.join();  // a published run: its thread has ended
  _trainer = std::make_unique<engine::agents::Trainer>(_target->Description(), _def.settings, _def.seed);
  // These resets come before the thread starts: a _published left true by the previous run would
  // make Poll join the new thread at once and block the frame.
  _cancelled = false;
  _published = false;
  _physicsSteps = 0;
  _meanReward = 0.0;
  _updates = 0;
  {
    std::lock_guard lock(_environmentsMutex);
    _environments.clear();
    _endedSteps = 0;
  }
  _error.clear();
  SetState(TrainingState::Running);
  _thread = std::thread([this] { Run(); });
  return true;
}

void BackgroundTrainer::Run() {
  bool ok = false;
  std::string error;
  std::shared_ptr<const engine::agents::PolicyModel> model;
  try {
    // Each environment is counted from its own thread while it runs.
    auto counted = [this](engine::agents::TrainingEnvironment& environment) {
      {
        std::lock_guard lock(_environmentsMutex);
        _environments.push_back(&environment);
      }
      // Leaving the list and adding the steps happen under one lock, so a reader counts each
      // environment exactly once. As a destructor it also runs when the environment function
      // throws.
      struct Leave {
        BackgroundTrainer& trainer;
        const engine::agents::TrainingEnvironment& environment;
        ~Leave() {
          std::lock_guard lock(trainer._environmentsMutex);
          std::erase(trainer._environments, &environment);
          trainer._endedSteps += environment.PhysicsSteps();
        }
      } leave{*this, environment};
      _def.environment(environment);
    };
    const engine::Status trained =
        _trainer->Train(counted, _def.environmentCount, _def.physicsStepBudget,
                        [this](const engine::agents::TrainingProgress& progress) {
                          _physicsSteps.store(progress.physicsSteps, std::memory_order_relaxed);
                          _meanReward.store(progress.meanEpisodeReward, std::memory_order_relaxed);
                          // Stored last with release, so a reader that acquires a nonzero count
                          // also sees the mean reward written before it.
                          _updates.store(progress.updates, std::memory_order_release);
                        });
    ok = trained.Ok();
    if (ok)
      model = std::make_shared<const engine::agents::PolicyModel>(_trainer->Model());
    else
      error = trained.ErrorMessage();
  } catch (const std::exception& thrown) {
    // An exception leaving a std::thread function ends the program, so a std::exception becomes a
    // failed outcome here.
    error = thrown.what();
  }
  {
    std::lock_guard lock(_outcomeMutex);
    _outcomeOk = ok;
    _outcomeError = std::move(error);
    _outcomeModel = std::move(model);
  }
  _published.store(true, std::memory_order_release);
}

void BackgroundTrainer::Cancel() {
  if (_state != TrainingState::Running) return;
  _cancelled = true;
  _trainer->RequestStop();
  SetState(TrainingState::Cancelling);
}

std::int64_t BackgroundTrainer::PhysicsSteps() const {
  std::lock_guard lock(_environmentsMutex);
  std::int64_t running = _endedSteps;
  for (const engine::agents::TrainingEnvironment* environment : _environments) running += environment->PhysicsSteps();
  return std::max(running, _physicsSteps.load(std::memory_order_relaxed));
}

std::optional<double> BackgroundTrainer::MeanEpisodeReward() const {
  if (_updates.load(std::memory_order_acquire) == 0) return std::nullopt;
  return _meanReward.load(std::memory_order_relaxed);
}

float BackgroundTrainer::Progress() const {
  if (_state == TrainingState::Finished) return 1.0f;
  if (_def.physicsStepBudget <= 0) return 0.0f;
  // One environment ended at 30000 steps and another now at 20000 make 50000, which is 0.25 of a
  // 200000 budget.
  return std::clamp(static_cast<float>(PhysicsSteps()) / static_cast<float>(_def.physicsStepBudget), 0.0f, 1.0f);
}

void BackgroundTrainer::Poll() {
  if (_state != TrainingState::Running && _state != TrainingState::Cancelling) return;
  if (!_published.load(std::memory_order_acquire)) return;
  _thread.join();  // its last act was to publish
  bool ok;
  std::shared_ptr<const engine::agents::PolicyModel> model;
  {
    std::lock_guard lock(_outcomeMutex);
    ok = _outcomeOk;
    _error = _outcomeError;
    model = std::move(_outcomeModel);
  }
  // Only after the join, since Run uses _trainer until it ends.
  _trainer.reset();
  // Tested before the outcome, so a run that completes successfully just after Cancel is still
  // dropped.
  if (_cancelled) {
    engine::Log::Info("workshop", "Training cancelled; the policy in use stays");
    SetState(TrainingState::Cancelled);
    return;
  }
  if (!ok) {
    engine::Log::Error("workshop", "Training failed: " + _error);
    SetState(TrainingState::Failed);
    return;
  }
  // If the agent has gone, the run still finishes and its model is kept in _lastModel.
  if (engine::agents::BehaviourParameters* target = _target.Get()) {
    if (engine::Status set = target->SetModel(model); !set) {
      _error = set.ErrorMessage();
      SetState(TrainingState::Failed);
      return;
    }
  }
  _lastModel = std::move(model);
  engine::Log::Info("workshop", "Trained policy swapped in after " + std::to_string(PhysicsSteps()) + " physics steps");
  SetState(TrainingState::Finished);
}

// Called from both OnDestroy and the destructor; a second call finds no trainer and no joinable
// thread.
void BackgroundTrainer::Stop() {
  if (_trainer) _trainer->RequestStop();
  _cancelled = true;
  if (_thread.joinable()) _thread.join();
  _trainer.reset();
}

void BackgroundTrainer::SetState(TrainingState state) {
  // Set before the event, so a handler that reads State() sees the new value.
  _state = state;
  OnStateChanged(state);
}

}  // namespace ragduel::workshop
