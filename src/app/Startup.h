#pragma once
// Start-up of the game: the first scene ("Bootstrap") holds the BootstrapController, which loads
// the base scene ("Base"); the base scene holds the game scope with the authored installer lists.
#include <string_view>

#include <memory>

#include "engine/core/Core.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::app {

class GameScope;

inline constexpr std::string_view BootstrapSceneName = "Bootstrap";
inline constexpr std::string_view BaseSceneName = "Base";

// The authored content folder found without --content-dir (assets/GameDataPaths.h); empty when there
// is none, which programs report at start through assets::FindGameData.
engine::ContentRoot DefaultContentRoot();

struct StartupOptions {
  engine::DataDirectory dataDirectory;  // registered in the game scope as an existing instance
  // Where the installers' configurations are read from; registered like the data directory.
  engine::ContentRoot contentRoot = DefaultContentRoot();
  // Where the fingers come from (the desktop's mouse and touch, a script); registered as the
  // IPointerSource the input manager reads. None: no touch input.
  std::shared_ptr<engine::platform::IPointerSource> pointerSource;
};

void RegisterScenes(engine::SceneManager& scenes, const StartupOptions& options);

// Registers the start scenes and asks for the bootstrap scene; the game scope is built two frames
// later (the load, then the controller's Start).
void Boot(engine::Application& application, const StartupOptions& options);

// The run's game scope (survivors' scene first, then loaded scenes), or null before the base scene
// is loaded. A scope that Failed() asked the application to quit; its ErrorText() says why.
GameScope* FindGameScope(const engine::SceneManager& scenes);

}  // namespace ragduel::app
