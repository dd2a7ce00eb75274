// Batch-1 forward pass of a 5-64-64-9 tanh policy with observation normalisation (the size of a
// fighter's policy), through the shared Mlp and through PolicyModel::Act (argmax and mask
// included). Prints microseconds per call for each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "engine/agents/Agents.h"

namespace {

using namespace ragduel::engine::agents;

Mlp<float> MakeNetwork() {
  std::mt19937 generator(7);
  std::normal_distribution<float> weight(0.0f, 0.2f);
  auto matrix = [&](int rows, int cols) {
    return Mlp<float>::Matrix(Mlp<float>::Matrix::NullaryExpr(rows, cols, [&] { return weight(generator); }));
  };
  Mlp<float> net;
  net.normalise = true;
  net.mean = Eigen::VectorXf::Constant(5, 0.5f);
  net.std = Eigen::VectorXf::Constant(5, 2.0f);
  net.trunkWeights = {matrix(64, 5), matrix(64, 64)};
  net.trunkBiases = {matrix(64, 1), matrix(64, 1)};
  net.headWeights = {matrix(9, 64)};
  net.headBiases = {matrix(9, 1)};
  return net;
}

void MlpForward(benchmark::State& state) {
  const Mlp<float> net = MakeNetwork();
  Mlp<float>::Pass pass;
  Eigen::VectorXf observation = Eigen::VectorXf::LinSpaced(5, -1.0f, 1.0f);
  for (auto _ : state) {
    net.Forward(observation, pass);
    benchmark::DoNotOptimize(pass.logits[0].data());
    observation[0] += 1e-6f;  // a new input each call
  }
}
BENCHMARK(MlpForward);

void ModelAct(benchmark::State& state) {
  const PolicyModel model(MakeNetwork());
  const std::vector<int> sizes{9};
  ActionMask mask(sizes);
  mask.SetActionEnabled(0, 4, false);
  ActionBuffers actions(1);
  Mlp<float>::Pass scratch;
  std::vector<float> observation{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  for (auto _ : state) {
    model.Act(observation, &mask, scratch, actions);
    benchmark::DoNotOptimize(actions.DiscreteActions().data());
    observation[0] += 1e-6f;
  }
}
BENCHMARK(ModelAct);

// The console report plus one plain line per run in microseconds per call.
class MicrosecondsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      std::printf("%s 5-64-64-9 batch 1: %.3f us per call\n", run.benchmark_name().c_str(), seconds * 1e6);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MicrosecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
