#pragma once
// BackgroundTrainer: trains a behaviour while the game runs, and swaps the trained policy into the
// agent's BehaviourParameters when the run ends. The trainer runs on a thread of its own with its
// environments on theirs (environmentCount + 1 threads; every environment builds its own world);
// the frame loop never waits for it:
//
//   state       Idle ──Begin──▶ Running ──budget reached──▶ Finished (model swapped in at the next frame)
//                                  │  └──────error─────────▶ Failed   (ErrorText says why)
//                                  └──Cancel──▶ Cancelling ──▶ Cancelled (nothing swapped in)
//   any state but Running or Cancelling ──Begin──▶ Running (a new trainer: a fresh run)
//
// Hand-off: the training thread's last act is to publish its outcome (an atomic flag after the
// result is stored); the main thread reads the flag at its frame update and takes the outcome
// only then, so it never takes a lock the trainer holds while training. Progress counts the
// physics steps the environments have run so far (their own atomic counters, read under a lock
// the environment threads take only when they begin and end), the mean reward after each update.
// Destroying the component (or the scene) cancels a run and waits for its threads to end.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/agents/Agents.h"
#include "engine/agents/PpoSettings.h"
#include "engine/agents/Trainer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ragduel::workshop {

struct BackgroundTrainerDef {
  engine::agents::BehaviourParameters* target = nullptr;  // gets the model; held weakly
  engine::agents::Trainer::EnvironmentFunction environment;
  engine::agents::PpoSettings settings{};
  int environmentCount = 2;
  std::int64_t physicsStepBudget = 200000;
  std::uint64_t seed = 1;
};

enum class TrainingState { Idle, Running, Cancelling, Finished, Cancelled, Failed };
const char* TrainingStateName(TrainingState state);  // "idle", "running", ...

class BackgroundTrainer : public engine::Component {
 public:
  explicit BackgroundTrainer(BackgroundTrainerDef def);
  ~BackgroundTrainer() override;

  // Starts a run. False (and nothing changes) while one is going, or without an environment
  // function or an agent to train for.
  bool Begin();
  // Asks the running trainer to stop; what it learnt is dropped. Returns at once.
  void Cancel();

  TrainingState State() const { return _state; }
  // 0..1 of the budget, as of the trainer's last update.
  float Progress() const;
  // Physics steps run so far in this run, over its environments.
  std::int64_t PhysicsSteps() const;
  // Of the last completed episodes, as of the trainer's last update; none before the first.
  std::optional<double> MeanEpisodeReward() const;
  const std::string& ErrorText() const { return _error; }
  // The model the last finished run swapped in; none before.
  const std::shared_ptr<const engine::agents::PolicyModel>& LastModel() const { return _lastModel; }

  // Takes a run's outcome once it is published (the component does so at every frame update).
  void Poll();

  engine::Event<TrainingState> OnStateChanged;

 protected:
  void Update() override { Poll(); }
  void OnDestroy() override { Stop(); }

 private:
  void Run();
  void Stop();  // cancels and joins
  void SetState(TrainingState state);

  engine::Ref<engine::agents::BehaviourParameters> _target;
  BackgroundTrainerDef _def;
  TrainingState _state = TrainingState::Idle;
  std::string _error;
  std::shared_ptr<const engine::agents::PolicyModel> _lastModel;

  std::unique_ptr<engine::agents::Trainer> _trainer;  // made and destroyed on the main thread
  std::thread _thread;
  std::atomic<bool> _cancelled{false};
  std::atomic<bool> _published{false};         // set last by the training thread
  std::atomic<std::int64_t> _physicsSteps{0};  // as of the trainer's last update
  // The environments running now, and the steps of those that have ended.
  mutable std::mutex _environmentsMutex;
  std::vector<const engine::agents::TrainingEnvironment*> _environments;
  std::int64_t _endedSteps = 0;
  std::atomic<double> _meanReward{0.0};
  std::atomic<std::int64_t> _updates{0};
  // Written by the training thread before _published, read by the main thread after it.
  std::mutex _outcomeMutex;
  bool _outcomeOk = false;
  std::string _outcomeError;
  std::shared_ptr<const engine::agents::PolicyModel> _outcomeModel;
};

}  // namespace ragduel::workshop
