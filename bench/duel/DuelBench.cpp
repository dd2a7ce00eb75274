// The whole duel against its physics: the arena with both fighters armed, the stick bot playing
// the player through the input manager, the opponent deciding by its policies, one solver substep
// (as --simulate and training run it). Each iteration is one frame holding one physics step.
//   duel_us     a frame of the duel: game logic, animators, puppets, agents, sweeps, physics
//   physics_us  the physics world's step within it (Bullet's solver, collisions, blade sweeps)
//   bullet_us   Bullet's own step inside that: the same bodies and constraints stepped by Bullet
//               alone, with nothing of our layer around it (muscle and pin drives, sweeps,
//               contact gathering)
// The report prints the frame over its physics step (target: at most 1.15), the physics step
// over Bullet's own (target: at most 1.2) and the duel's speed in simulated seconds per wall
// second (target: at least 30). The physics step is timed inside the duel's own frames by two
// frame systems registered around the physics world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "scenes/Duel.h"
#include "scenes/SceneSession.h"
#include "scenes/StickBot.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "input/InputManager.h"

namespace {

using namespace ragduel;
using namespace ragduel::engine;

constexpr float Step = 0.02f;

// Registered before and after the physics world: their FixedSteps bracket the world's.
struct Stopwatch {
  struct Start : IFrameSystem {
    explicit Start(Stopwatch* w) : watch(w) {}
    void FixedStep(float) override { watch->started = std::chrono::steady_clock::now(); }
    Stopwatch* watch;
  };
  struct Stop : IFrameSystem {
    explicit Stop(Stopwatch* w) : watch(w) {}
    void FixedStep(float) override { watch->total += std::chrono::steady_clock::now() - watch->started; }
    Stopwatch* watch;
  };
  std::chrono::steady_clock::time_point started;
  std::chrono::steady_clock::duration total{};
  Start start{this};
  Stop stop{this};
};

class DuelWorld {
 public:
  DuelWorld() {
    _app.AddSystem(_fingers);
    _app.AddSystem(_physics.start);
    auto session = scenes::SceneSession::Start(_app, RAGDUEL_CONTENT_DIR, 1);
    if (!session) throw std::runtime_error(session.ErrorMessage());
    _session = std::move(session).Value();
    _app.AddSystem(_physics.stop);
    _input.Connect(_fingers);
    Restart();
  }
  ~DuelWorld() {
    _input.Disconnect();
    _app.RemoveSystem(_physics.stop);
    _app.RemoveSystem(_physics.start);
    _app.RemoveSystem(_fingers);
  }

  // A fresh duel, played on a second in so both fighters are in their stance.
  void Restart() {
    if (_scene) _app.Scenes().UnloadSceneAsync(*_scene);
    _scene = &_app.Scenes().CreateScene("Duel " + std::to_string(++_duels));
    scenes::DuelOptions options;
    options.contentRoot = RAGDUEL_CONTENT_DIR;
    options.pointerSource = &_fingers;
    auto duel = scenes::BuildDuel(*_scene, _session->Template(), options);
    if (!duel) throw std::runtime_error(duel.ErrorMessage());
    _duel = duel.Value();
    _duel->GetGameObject().AddComponent<scenes::StickBot>(*_duel, _fingers, 7);
    for (int i = 0; i < 50; ++i) _app.Tick(Step);
  }
  void Frame() {
    _app.Tick(Step);
    if (_duel->Finished()) Restart();
  }
  double PhysicsSeconds() const { return std::chrono::duration<double>(_physics.total).count(); }
  double BulletSeconds() const { return physics::PhysicsWorld::Current().BulletStepSeconds() - _bulletBefore; }
  void ResetWatch() {
    _physics.total = {};
    _bulletBefore = physics::PhysicsWorld::Current().BulletStepSeconds();
  }

 private:
  Application _app;
  Stopwatch _physics;
  platform::ScriptedPointerSource _fingers;
  input::InputManager _input;
  std::unique_ptr<scenes::SceneSession> _session;
  Scene* _scene = nullptr;
  scenes::Duel* _duel = nullptr;
  int _duels = 0;
  double _bulletBefore = 0.0;
};

void BM_DuelStep(benchmark::State& state) {
  DuelWorld world;
  world.ResetWatch();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) world.Frame();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double frames = static_cast<double>(state.iterations());
  // Restarts (a finished duel is rebuilt) are counted in, as a run of duels pays them too.
  state.counters["duel_us"] = wall / frames * 1e6;
  state.counters["physics_us"] = world.PhysicsSeconds() / frames * 1e6;
  state.counters["bullet_us"] = world.BulletSeconds() / frames * 1e6;
  state.counters["ratio"] = wall / world.PhysicsSeconds();
  state.counters["physics_ratio"] = world.PhysicsSeconds() / world.BulletSeconds();
  state.counters["sim_speed"] = Step * frames / wall;
  std::printf(
      "duel step / physics step: %.2f (target <= 1.15); physics step / Bullet's own step: %.2f (target <= 1.2); "
      "duel at %.0fx real time (target >= 30)\n",
      wall / world.PhysicsSeconds(), world.PhysicsSeconds() / world.BulletSeconds(), Step * frames / wall);
}

}  // namespace

BENCHMARK(BM_DuelStep)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

BENCHMARK_MAIN();
