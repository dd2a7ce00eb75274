// Training throughput in the game's own environment: ragduel-train's headless duels (stick bot,
// random sticks and an idle player in turn, the opponent's fight agent learning), K = 1, 2 and 4
// environments on their own threads, in physics steps per second over all of them. The ratio
// between the rows shows how training scales with threads.
#include <benchmark/benchmark.h>

#include "app/TrainingDuels.h"
#include "engine/agents/Trainer.h"

namespace {

using namespace ragduel;

void BM_TrainDuels(benchmark::State& state) {
  const int environments = static_cast<int>(state.range(0));
  const std::int64_t budget = 40000;
  app::TrainingDuelOptions duels;
  duels.agent = app::TrainedAgent::Fight;
  duels.contentRoot = RAGDUEL_CONTENT_DIR;
  std::int64_t steps = 0;
  for (auto _ : state) {
    engine::agents::PpoSettings settings;
    settings.hiddenSizes = {32, 32};
    engine::agents::Trainer trainer(app::TrainedBehaviour(duels.agent), settings, 1);
    const auto trained = trainer.Train(
        [&duels](engine::agents::TrainingEnvironment& environment) { app::RunTrainingDuels(environment, duels); },
        environments, budget);
    if (!trained) state.SkipWithError(trained.ErrorMessage().c_str());
    steps += trainer.Progress().physicsSteps;
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TrainDuels)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
