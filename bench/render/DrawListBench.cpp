// CPU time per frame of the render demo's draw lists: gathering the scene (renderers, matrices,
// bounds, sorting) and the UI (draw order, fills, text layout, glyph quads), headless; then the
// same plus GL submission through the real renderer in a hidden offscreen window, when one can
// be made. GPU time is not measured: the pipeline is drained outside the timed region.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "diagnostics/RenderDemoScene.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawList.h"
#include "engine/uikit/Font.h"
#include "engine/uikit/UiDrawList.h"

namespace {

using namespace ragduel;

const std::string FontFile = std::string(RAGDUEL_SOURCE_DIR) + "/content/fonts/DejaVuSans.ttf";

void BM_BuildDemoDrawLists(benchmark::State& state) {
  engine::Application application;
  engine::render::Screen screen({1920, 1080});
  diagnostics::BuildRenderDemoScene(application.Scenes().CreateScene("demo"));
  auto font = engine::uikit::Font::Load(FontFile);
  if (!font) {
    state.SkipWithError(font.ErrorMessage().c_str());
    return;
  }
  engine::render::SceneDrawList scene;
  engine::uikit::UiDrawList ui;
  for (auto _ : state) {
    scene.Build(application.Scenes(), engine::render::Camera::Main());
    ui.Build(application.Scenes(), font.Value().get());
    benchmark::DoNotOptimize(scene.Items().data());
    benchmark::DoNotOptimize(ui.Vertices().data());
  }
  state.counters["items"] = static_cast<double>(scene.Items().size());
  state.counters["uiVertices"] = static_cast<double>(ui.Vertices().size());
}
BENCHMARK(BM_BuildDemoDrawLists)->Unit(benchmark::kMicrosecond);

void BM_RenderDemoFrameCpu(benchmark::State& state) {
  engine::Application application;
  engine::platform::DesktopSettings settings;
  settings.fixedSize = engine::Vec2(1920, 1080);
  settings.window.width = 1920;
  settings.window.height = 1080;
  settings.renderer.fontFile = FontFile;
  auto host = engine::platform::DesktopHost::Create(application, settings);
  if (!host) {
    state.SkipWithError(host.ErrorMessage().c_str());
    return;
  }
  diagnostics::BuildRenderDemoScene(application.Scenes().CreateScene("demo"));
  engine::render::GlRenderer& renderer = host.Value()->Renderer();
  renderer.Render();  // uploads meshes, textures and glyphs once
  glFinish();
  for (auto _ : state) {
    renderer.Render();
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
}
// The CPU column is this thread's time: the driver's worker threads (llvmpipe) are not in it.
BENCHMARK(BM_RenderDemoFrameCpu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
