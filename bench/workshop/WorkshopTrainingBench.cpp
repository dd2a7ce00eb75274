// The workshop's frame loop while its EnemyAgent trains in the background, against the same
// workshop with the trainer idle. Each case runs the headless "Workshop" scene (both scripted
// fighters, the arena, the UI laid out) for a number of frames of 1/60 s, timing every Tick:
//   frame_us_idle, frame_us_training     the mean frame
//   worst_us_idle, worst_us_training     the longest frame (a frame that waited for the trainer
//                                        would show here)
//   trainer_steps                        physics steps the trainer reported by the last frame
//   cancel_frames                        frames from Cancel until the run was over
// The trainer runs its two environments on their own threads (three threads with its own); pin
// the run (`taskset -c 2-14`) so the frame loop and the trainer share known cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/TrainingDuels.h"
#include "engine/core/Core.h"
#include "engine/json/ContentLoader.h"
#include "scenes/ArenaScene.h"
#include "scenes/SceneSession.h"
#include "scenes/WorkshopScene.h"

namespace {

using namespace ragduel;

struct Frames {
  double meanUs = 0.0;
  double worstUs = 0.0;
};

Frames Run(engine::Application& application, int frames) {
  Frames result;
  for (int i = 0; i < frames; ++i) {
    const auto started = std::chrono::steady_clock::now();
    application.Tick(1.0f / 60.0f);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    result.meanUs += us / frames;
    result.worstUs = std::max(result.worstUs, us);
  }
  return result;
}

void BM_WorkshopFramesWhileTraining(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  Frames idle, training;
  std::int64_t steps = 0;
  int cancelFrames = 0;
  for (auto _ : state) {
    engine::Application application(engine::ApplicationSettings{.seed = 5});
    auto session = scenes::SceneSession::Start(application, RAGDUEL_CONTENT_DIR);
    if (!session) {
      state.SkipWithError(session.ErrorMessage().c_str());
      return;
    }
    auto config =
        scenes::LoadWorkshopConfig(engine::json::ContentLoader(RAGDUEL_CONTENT_DIR), session.Value()->Template());
    if (!config) {
      state.SkipWithError(config.ErrorMessage().c_str());
      return;
    }
    scenes::WorkshopSceneOptions options;
    options.trainingEnvironment = [](engine::agents::TrainingEnvironment& environment) {
      app::TrainingDuelOptions duels;
      duels.agent = app::TrainedAgent::Enemy;
      duels.contentRoot = RAGDUEL_CONTENT_DIR;
      app::RunTrainingDuels(environment, duels);
    };
    options.trainingSettings = app::TrainingSettings();
    engine::Scene& scene = application.Scenes().CreateScene("Workshop");
    auto workshop = scenes::BuildWorkshop(scene, session.Value()->Template(), *config.Value(), options);
    if (!workshop) {
      state.SkipWithError(workshop.ErrorMessage().c_str());
      return;
    }
    Run(application, 30);  // the arena loads, the fighters settle
    idle = Run(application, frames);
    workshop.Value().trainer->Begin();
    training = Run(application, frames);
    steps = workshop.Value().trainer->PhysicsSteps();
    workshop.Value().trainer->Cancel();
    cancelFrames = 0;
    while (workshop.Value().trainer->State() == workshop::TrainingState::Cancelling) {
      application.Tick(1.0f / 60.0f);
      ++cancelFrames;
      std::this_thread::yield();
    }
  }
  state.counters["frame_us_idle"] = idle.meanUs;
  state.counters["frame_us_training"] = training.meanUs;
  state.counters["worst_us_idle"] = idle.worstUs;
  state.counters["worst_us_training"] = training.worstUs;
  state.counters["trainer_steps"] = static_cast<double>(steps);
  state.counters["cancel_frames"] = cancelFrames;
}
BENCHMARK(BM_WorkshopFramesWhileTraining)->Arg(6000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
