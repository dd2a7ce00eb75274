// Training throughput on the built-in corridor task, in physics steps per second summed over all
// environments, for K = 1, 2 and 4 environment threads. Each run trains a fresh 3-64-64-(3,2)
// policy with the default settings (2,048-decision rollouts, 4 epochs of 256-sample minibatches)
// for 40,000 physics steps, 5 per decision. `work` is the arithmetic each physics step costs,
// standing in for a world's step (0: the trainer's own cost only; 20,000: about 40 us here).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/agents/Agents.h"

namespace {

using namespace ragduel::engine::agents;

constexpr std::int64_t Budget = 40000;

void Train(benchmark::State& state) {
  const int environments = static_cast<int>(state.range(0));
  const CorridorTaskDef def{.physicsStepsPerDecision = 5, .workPerPhysicsStep = static_cast<int>(state.range(1))};
  std::int64_t steps = 0;
  std::int64_t decisions = 0;
  for (auto _ : state) {
    Trainer trainer(CorridorBehaviour(), PpoSettings{}, 1);
    const auto status = trainer.Train(CorridorTask(def), environments, Budget);
    if (!status.Ok()) state.SkipWithError(status.ErrorMessage().c_str());
    steps += trainer.Progress().physicsSteps;
    decisions += trainer.Progress().decisions;
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["decisions/s"] = benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kIsRate);
}
BENCHMARK(Train)
    ->ArgNames({"envs", "work"})
    ->ArgsProduct({{1, 2, 4}, {0, 20000}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
