/*
 * Runs the application in a desktop window, or hidden at a fixed size to write one screenshot, and
 * turns the outcome into an exit code. The host is created first, then the scene subscription and
 * the start callback, then the overlay, since the later steps use what the earlier ones made.
 * Control then stays in the host's run loop until it returns, and the stop callback follows while
 * host and overlay still exist.
 */
#include "diagnostics/DesktopSession.h"

#include <iostream>

#include "diagnostics/DeveloperOverlay.h"
#include "diagnostics/RenderDemoScene.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Screenshot.h"

namespace ragduel::diagnostics {

namespace {
constexpr std::int64_t DefaultScreenshotFrames = 10;
}

std::optional<int> RunDesktopSession(engine::Application& application, const DesktopSessionOptions& options) {
  const bool screenshot = options.screenshot.has_value();
  // Without a requested size a screenshot takes Resolution's own defaults, while a window opens at
  // 1280x720.
  const engine::platform::Resolution resolution = options.resolution.value_or(
      screenshot ? engine::platform::Resolution{} : engine::platform::Resolution{1280, 720});
  engine::platform::DesktopSettings settings;
  settings.window.width = resolution.width;
  settings.window.height = resolution.height;
  settings.window.fullscreen = options.fullscreen;
  settings.renderer.fontFile = options.contentDirectory / "fonts" / "DejaVuSans.ttf";
  if (screenshot) settings.fixedSize = engine::Vec2(resolution.width, resolution.height);

  auto host = engine::platform::DesktopHost::Create(application, settings);
  if (!host) {
    if (screenshot) {
      engine::Log::Error("render", host.ErrorMessage());
      return 1;
    }
    engine::Log::Warning("render", host.ErrorMessage() + ": running headless");
    return std::nullopt;
  }
  engine::platform::DesktopHost& desktop = *host.Value();

  auto& scenes = application.Scenes();
  if (!scenes.IsRegistered(std::string(RenderDemoSceneName))) RegisterRenderDemoScene(scenes);
  // The start-up's own scenes load one after another as single loads, each replacing the last:
  // the shown scene loads beside them and its objects move into the survivors' scene.
  const std::string shown = options.scene.value_or("");
  const auto subscription = scenes.OnSceneLoaded.Subscribe([&scenes, shown](engine::Scene& scene) {
    if (scene.Name() != shown) return;
    for (engine::GameObject* root : scene.RootObjects()) scenes.DontDestroyOnLoad(*root);
  });
  if (options.scene) scenes.LoadSceneAsync(shown, engine::LoadSceneMode::Additive);
  if (options.onStart) options.onStart(desktop);

  // Declared after the host so that it is destroyed before it: the overlay keeps a plain pointer
  // to the host.
  std::unique_ptr<DeveloperOverlay> overlay;
  if (!screenshot) overlay = std::make_unique<DeveloperOverlay>(application, desktop);
  if (overlay && options.onOverlay) options.onOverlay(overlay->Ui());

  engine::platform::DesktopRunOptions run;
  run.stop = options.stop;
  bool written = true;
  if (screenshot) {
    run.frames = options.frames.value_or(DefaultScreenshotFrames);
    // A fixed step keeps the picture independent of the machine's speed: the default 10 frames
    // span about 0.167 s.
    run.fixedFrameDelta = 1.0f / 60.0f;
    run.afterLastFrame = [&] {
      int width = 0, height = 0;
      const auto pixels = desktop.Renderer().ReadPixels(width, height);
      if (auto status = engine::render::WritePng(*options.screenshot, width, height, pixels); !status) {
        engine::Log::Error("render", status.ErrorMessage());
        // The callback returns nothing, so a failed write is only noted here and becomes exit code
        // 1 after the run.
        written = false;
        return;
      }
      std::cout << "screenshot " << options.screenshot->string() << " " << width << "x" << height << "\n";
    };
  } else {
    run.frames = options.frames;
  }
  const std::int64_t frames = desktop.Run(run);
  if (options.onStop) options.onStop();
  // The screenshot branch has set run.frames, so reading it is valid. A run that ends after 6 of
  // 10 frames counts as failed.
  if (screenshot && frames < *run.frames) {
    engine::Log::Error("render", "The screenshot run stopped before its last frame");
    return 1;
  }
  scenes.OnSceneLoaded.Unsubscribe(subscription);
  return written ? 0 : 1;
}

}  // namespace ragduel::diagnostics
