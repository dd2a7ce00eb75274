// Per-component dispatch of the frame loop against a plain loop of virtual calls over the same
// objects. Prints the ratio at the end (target: at most 3x). Built without devirtualization (the
// classes here are all local, so the compiler would otherwise inline the baseline's calls), so
// both loops make real indirect calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Core.h"

namespace {

using namespace ragduel::engine;

constexpr int ComponentCount = 10000;

// The baseline calls the same work through an interface of its own, as a hand-written game loop
// over "updatables" would. The interface comes first, so that both loops read the word at the
// start of each object and then its field: the same memory, the same misses.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void Step() = 0;
};

class Spinner : public IUpdatable, public Component {
 public:
  void Step() override { angle += 0.01f; }
  float angle = 0.0f;

 protected:
  void Update() override { angle += 0.01f; }
};

// Ten thousand live components on a thousand objects.
struct World {
  Application app;
  std::vector<IUpdatable*> updatables;
  World() {
    Scene& scene = app.Scenes().CreateScene("Bench");
    for (int i = 0; i < ComponentCount / 10; ++i) {
      GameObject& object = scene.CreateGameObject("Object");
      for (int j = 0; j < 10; ++j) updatables.push_back(&object.AddComponent<Spinner>());
    }
    app.Tick(0.0f);  // runs the Start calls
  }
};

void FrameLoopUpdate(benchmark::State& state) {
  World world;
  SceneRuntime& runtime = world.app.Runtime();
  for (auto _ : state) runtime.RunUpdate();
  state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(FrameLoopUpdate);

void PlainVirtualLoop(benchmark::State& state) {
  World world;
  for (auto _ : state)
    for (IUpdatable* updatable : world.updatables) updatable->Step();
  state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(PlainVirtualLoop);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
    // With repetitions, compare medians.
    std::string name = run.benchmark_name();
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
    if (auto cut = name.find('_'); cut != std::string::npos) name.resize(cut);
    times[name] = run.GetAdjustedCPUTime();
  }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto dispatch = reporter.times.find("FrameLoopUpdate");
  auto plain = reporter.times.find("PlainVirtualLoop");
  if (dispatch != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
    std::printf("frame-loop dispatch / plain virtual loop: %.2fx (target <= 3x)\n", dispatch->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
