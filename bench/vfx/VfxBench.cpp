// Effects at load: 200 particle systems holding 100 live particles each (looping emitters at a
// steady 100 particles per second of one-second lives, drawing from the effects generator), CPU
// time per frame of 1/60 s to simulate them through the frame loop, and to build their draw data
// (the camera-facing quads the renderer streams), headless.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/particles/Particles.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/Screen.h"

namespace {

using namespace ragduel;

constexpr int Systems = 200;
constexpr int ParticlesEach = 100;
constexpr float Frame = 1.0f / 60.0f;

struct Field {
  engine::Application application;
  engine::render::Screen screen{{1920, 1080}};

  Field() {
    engine::Scene& scene = application.Scenes().CreateScene("effects");
    engine::GameObject& camera = scene.CreateGameObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 1.5f, -8.0f});
    camera.AddComponent<engine::render::Camera>();
    engine::particles::ParticleSystemDef def;
    def.looping = true;
    def.rateOverTime = static_cast<float>(ParticlesEach);
    def.startLifetime = {1.0f, 1.0f};
    def.startSpeed = {0.5f, 2.0f};
    def.startSize = {0.03f, 0.08f};
    def.gravity = {0.0f, -2.0f, 0.0f};
    def.maxParticles = ParticlesEach;
    def.randomSource = engine::particles::RandomSource::Effects;
    def.colorOverLifetime = engine::particles::ColorGradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
    for (int i = 0; i < Systems; ++i) {
      engine::GameObject& object = scene.CreateGameObject("Effect");
      object.GetTransform().SetPosition(
          {static_cast<float>(i % 20) * 0.3f - 3.0f, static_cast<float>(i / 20) * 0.3f, 0.0f});
      object.AddComponent<engine::particles::ParticleSystem>(def).Play();
    }
    for (int frame = 0; frame < 150; ++frame) application.Tick(Frame);  // to the steady state
  }
  int Live() {
    int live = 0;
    for (auto* system : application.Scenes().ActiveScene()->FindObjectsOfType<engine::particles::ParticleSystem>())
      live += system->ParticleCount();
    return live;
  }
};

void BM_SimulateEffects(benchmark::State& state) {
  Field field;
  for (auto _ : state) field.application.Tick(Frame);
  state.counters["particles"] = field.Live();
}
BENCHMARK(BM_SimulateEffects)->Unit(benchmark::kMicrosecond);

void BM_BuildEffectsDrawData(benchmark::State& state) {
  Field field;
  engine::render::ParticleDrawList list;
  for (auto _ : state) {
    list.Build(field.application.Scenes(), engine::render::Camera::Main());
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["particles"] = list.ParticleCount();
}
BENCHMARK(BM_BuildEffectsDrawData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
