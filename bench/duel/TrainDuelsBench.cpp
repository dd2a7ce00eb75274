// Training throughput in the game's own environment against the same duels without training.
// ragduel-train's headless duels (stick bot, random sticks and an idle player in turn, the
// opponent's fight agent learning with the duel settings but shorter rollouts), K = 1, 2, 3, 4
// and 8 environments on their own threads, in physics steps per second over all of them:
//   train_steps_per_s      the trainer with K environments (its updates included)
//   reference_steps_per_s  K independent duels on K threads, the learner choosing uniformly by
//                          itself (an untrained policy's choices), no trainer at all
//   ratio                  the first over the second: what training costs beyond the duels
//   updates                the trainer's updates within the budget (rollouts of 64 decisions)
// Both run on the same cores (run it under `taskset` to choose them; K above the core count
// oversubscribes them); read the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/TrainingDuels.h"
#include "engine/agents/Trainer.h"
#include "engine/agents/TrainingRandom.h"

namespace {

using namespace ragduel;
using namespace ragduel::engine::agents;

constexpr std::int64_t Budget = 80000;  // physics steps per run
// Rollouts of a quarter of ragduel-train's, so that the budget holds several updates (the fight
// agent decides about once every 150 physics steps): each update is a rollout's end that every
// environment waits for.
constexpr int RolloutDecisions = 64;

// The learner's stand-in in the reference duels.
class UniformPolicy final : public IPolicy {
 public:
  explicit UniformPolicy(std::uint64_t seed) : _random(seed) {}
  void Decide(const DecisionStep& step, ActionBuffers& actions) override {
    const auto chosen = actions.DiscreteActions();
    for (int b = 0; b < static_cast<int>(chosen.size()); ++b) {
      const int size = step.mask.BranchSize(b);
      int pick = static_cast<int>(_random.Below(static_cast<std::uint64_t>(size)));
      while (pick > 0 && !step.mask.IsActionEnabled(b, pick)) --pick;
      chosen[b] = pick;
    }
  }
  void OnEpisodeEnd(const EpisodeEnd&) override {}

 private:
  TrainingRandom _random;
};

app::TrainingDuelOptions Duels() {
  app::TrainingDuelOptions duels;
  duels.agent = app::TrainedAgent::Fight;
  duels.contentRoot = RAGDUEL_CONTENT_DIR;
  return duels;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// K independent duel loops, the budget split evenly.
double ReferenceStepsPerSecond(int environments) {
  const app::TrainingDuelOptions duels = Duels();
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < environments; ++i)
    threads.emplace_back([&duels, i, environments] {
      TrainingEnvironment environment(std::make_shared<UniformPolicy>(100 + i), i, 1000 + i, Budget / environments);
      app::RunTrainingDuels(environment, duels);
    });
  for (std::thread& thread : threads) thread.join();
  return static_cast<double>(Budget / environments * environments) / Seconds(started);
}

void BM_TrainDuels(benchmark::State& state) {
  const int environments = static_cast<int>(state.range(0));
  const app::TrainingDuelOptions duels = Duels();
  double train = 0.0;
  double reference = 0.0;
  std::int64_t updates = 0;
  for (auto _ : state) {
    reference = ReferenceStepsPerSecond(environments);
    PpoSettings settings = app::TrainingSettings();
    settings.rolloutSteps = RolloutDecisions;
    Trainer trainer(app::TrainedBehaviour(duels.agent), settings, 1);
    const auto started = std::chrono::steady_clock::now();
    const auto trained = trainer.Train(
        [&duels](TrainingEnvironment& environment) { app::RunTrainingDuels(environment, duels); }, environments,
        Budget);
    train = static_cast<double>(trainer.Progress().physicsSteps) / Seconds(started);
    updates = trainer.Progress().updates;
    if (!trained) state.SkipWithError(trained.ErrorMessage().c_str());
  }
  state.counters["train_steps_per_s"] = train;
  state.counters["reference_steps_per_s"] = reference;
  state.counters["ratio"] = train / reference;
  state.counters["updates"] = static_cast<double>(updates);
  std::printf("K=%d: training %.0f steps/s, %lld updates; %d independent duels %.0f steps/s; ratio %.2f (target >= 0.9)\n",
              environments, train, static_cast<long long>(updates), environments, reference, train / reference);
}

}  // namespace

BENCHMARK(BM_TrainDuels)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
