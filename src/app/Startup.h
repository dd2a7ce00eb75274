#pragma once
// Start-up of the game: the first scene ("Bootstrap") holds the BootstrapController, which loads
// the base scene (catalogue address "scenes/base"); the base scene holds the game scope with the
// authored installer lists. The loading manager then loads the basic scenes — the persistent UI
// ("scenes/ui": the UI containers, which live for the run) — and the initial scene group behind
// the loading screen (content/loading.json).
#include <memory>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::engine::uikit {
class EventSystem;
}
namespace ragduel::settings {
class SettingsManager;
}

namespace ragduel::app {

class GameScope;

inline constexpr std::string_view BootstrapSceneName = "Bootstrap";
inline constexpr std::string_view BaseSceneName = "Base";
inline constexpr std::string_view BaseSceneAddress = "scenes/base";
inline constexpr std::string_view UiSceneName = "UI";

// The authored content folder found without --content-dir (assets/GameDataPaths.h); empty when there
// is none, which programs report at start through assets::FindGameData.
engine::ContentRoot DefaultContentRoot();

struct StartupOptions {
  engine::DataDirectory dataDirectory;  // registered in the game scope as an existing instance
  // Where the installers' configurations are read from; registered like the data directory.
  engine::ContentRoot contentRoot = DefaultContentRoot();
  // Where the fingers come from (the desktop's mouse and touch, a script); registered as the
  // IPointerSource the input manager reads. None: no touch input.
  std::shared_ptr<engine::platform::IPointerSource> pointerSource{};
  // The window's UI event system (it also takes typed text); registered so the input manager
  // routes the fingers to it. None: the input manager makes its own.
  std::shared_ptr<engine::uikit::EventSystem> uiEvents{};
  // The player's settings, registered like the data directory (the settings screen changes them).
  // None: the defaults, kept for the run only.
  std::shared_ptr<settings::SettingsManager> settings{};
  // False: the loading manager loads the basic scenes only (simulations play their own duels).
  bool loadInitialGroup = true;
};

// Registers the start scenes ("Bootstrap", "Base", "UI"; the catalogue names them by address) and asks for the
// bootstrap scene; the game scope is built two frames later (the load, then the controller's Start). Fails, naming the
// file, when the catalogue cannot be read.
engine::Status Boot(engine::Application& application, const StartupOptions& options);

// The run's game scope (survivors' scene first, then loaded scenes), or null before the base scene
// is loaded. A scope that Failed() asked the application to quit; its ErrorText() says why.
GameScope* FindGameScope(const engine::SceneManager& scenes);

}  // namespace ragduel::app
