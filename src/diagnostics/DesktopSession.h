#pragma once
// DesktopSession: a run of the game in a window (or a hidden one for a screenshot) — the desktop
// host, the developer overlay, and the scene to show.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Resolution.h"

namespace ragduel::engine {
class Application;
}
namespace ragduel::engine::platform {
class DesktopHost;
class DeveloperUi;
}

namespace ragduel::diagnostics {

struct DesktopSessionOptions {
  std::optional<engine::platform::Resolution> resolution;  // window size, or the screenshot's
  bool fullscreen = false;
  std::optional<std::filesystem::path> screenshot;  // render hidden, write the last frame here
  std::optional<std::int64_t> frames;               // screenshot: 10 unless given
  // Shown beside the start-up's scenes (the render demo, a content scene); none: the game's own
  // flow decides what is shown.
  std::optional<std::string> scene;
  // Called once the window and renderer exist, before the first frame (the game connects its
  // input to the host's pointer source and starts).
  std::function<void(engine::platform::DesktopHost&)> onStart;
  // Called once the developer overlay exists (windowed runs only), so a scene's own panels can
  // draw on its Dear ImGui (they must let go of it in onStop).
  std::function<void(engine::platform::DeveloperUi&)> onOverlay;
  // Called after the last frame, while the host still exists (let go of its pointer source).
  std::function<void()> onStop;
  std::filesystem::path contentDirectory;           // holds fonts/DejaVuSans.ttf
  const std::atomic<bool>* stop = nullptr;          // not owned
};

// The exit code of the run; none when no window could be opened for an interactive run (the
// caller then runs headless). A screenshot that cannot be rendered or written is exit code 1.
std::optional<int> RunDesktopSession(engine::Application& application, const DesktopSessionOptions& options);

}  // namespace ragduel::diagnostics
