// Training throughput in the game's own environment against the same duels without training.
// ragduel-train's headless duels (stick bot, random sticks and an idle player in turn, the
// opponent's fight agent learning with the duel settings but shorter rollouts), K = 1, 2, 3, 4
// and 8 duels at once, in physics steps per second over all of them:
//   train_steps_per_s      the trainer with envs_per_duel × K environments on K threads, at most
//                          one per usable core, as ragduel-train runs them (more environments
//                          than threads take turns; its updates included)
//   reference_steps_per_s  K independent duels on K threads, the learner choosing uniformly by
//                          itself (an untrained policy's choices), no trainer at all
//   ratio                  the first over the second: what training costs beyond the duels; the
//                          median of three training runs, each against a reference run just before
//   updates                the trainer's updates within the budget (rollouts of 64 decisions)
// Both run on the same cores (choose them with `taskset`; K above the core count oversubscribes
// the reference, while the trainer's environments take turns on a thread per core).
#include <benchmark/benchmark.h>

#include <algorithm>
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
// Training runs, each with its reference run just before it; the ratio is their pairs' median.
constexpr int Rounds = 3;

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_TrainDuels(benchmark::State& state) {
  const int duelsAtOnce = static_cast<int>(state.range(0));
  const int environments = duelsAtOnce * static_cast<int>(state.range(1));
  // As ragduel-train runs them by default: no more threads than the cores it may use.
  const int threads = std::min(duelsAtOnce, Trainer::UsableCpus());
  const app::TrainingDuelOptions duels = Duels();
  std::vector<double> train;
  std::vector<double> reference;
  std::vector<double> ratios;
  std::int64_t updates = 0;
  for (auto _ : state) {
    // Each training run next to its reference, so that a load that comes and goes moves both.
    for (int round = 0; round < Rounds; ++round) {
      reference.push_back(ReferenceStepsPerSecond(duelsAtOnce));
      PpoSettings settings = app::TrainingSettings();
      settings.rolloutSteps = RolloutDecisions;
      Trainer trainer(app::TrainedBehaviour(duels.agent), settings, 1);
      const auto started = std::chrono::steady_clock::now();
      const auto trained = trainer.Train(
          [&duels](TrainingEnvironment& environment) { app::RunTrainingDuels(environment, duels); }, environments,
          Budget, {}, threads);
      train.push_back(static_cast<double>(trainer.Progress().physicsSteps) / Seconds(started));
      ratios.push_back(train.back() / reference.back());
      updates = trainer.Progress().updates;
      if (!trained) state.SkipWithError(trained.ErrorMessage().c_str());
    }
  }
  const double ratio = Median(ratios);
  state.counters["train_steps_per_s"] = Median(train);
  state.counters["reference_steps_per_s"] = Median(reference);
  state.counters["ratio"] = ratio;
  state.counters["updates"] = static_cast<double>(updates);
  std::printf(
      "K=%d, %d environments on %d threads: training %.0f steps/s, %lld updates; %d independent duels %.0f steps/s; "
      "ratio %.2f (median of %d, from %.2f to %.2f; target >= 0.9)\n",
      duelsAtOnce, environments, threads, Median(train), static_cast<long long>(updates), duelsAtOnce,
      Median(reference), ratio, Rounds, *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()));
  std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_TrainDuels)
    ->ArgNames({"K", "envs_per_duel"})
    ->ArgsProduct({{1, 2, 3, 4, 8}, {1, 2}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
