#pragma once
// DesktopSession: a run of the game in a window (or a hidden one for a screenshot) — the desktop
// host, the developer overlay, and the scene to show.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Resolution.h"

namespace ragduel::engine {
class Application;
}

namespace ragduel::diagnostics {

struct DesktopSessionOptions {
  std::optional<engine::platform::Resolution> resolution;  // window size, or the screenshot's
  bool fullscreen = false;
  std::optional<std::filesystem::path> screenshot;  // render hidden, write the last frame here
  std::optional<std::int64_t> frames;               // screenshot: 10 unless given
  std::string scene = "render-demo";                // shown beside the start-up's scenes
  std::filesystem::path contentDirectory;           // holds fonts/DejaVuSans.ttf
  const std::atomic<bool>* stop = nullptr;          // not owned
};

// The exit code of the run; none when no window could be opened for an interactive run (the
// caller then runs headless). A screenshot that cannot be rendered or written is exit code 1.
std::optional<int> RunDesktopSession(engine::Application& application, const DesktopSessionOptions& options);

// Where content/ is: $RAGDUEL_CONTENT_DIR, else the source tree's content folder.
std::filesystem::path DefaultContentDirectory();

}  // namespace ragduel::diagnostics
