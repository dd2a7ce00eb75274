#pragma once
// The authored installer lists of the game scope, fresh objects on each call. Each installer that
// carries a configuration gets it from `content` (the run's content root); a configuration that
// does not load becomes an installer that fails the scope's build with the loader's message
// ("content/levels.json: _basicsLevelsDatas.3._name: expected a string, got 7"), so the game does
// not start.
#include <string>

#include "app/IInstaller.h"
#include "engine/json/ContentLoader.h"

namespace ragduel::app {

// Services: stand-alone modules and the game's shared infrastructure, installed first.
Installers ServicesInstallers(const engine::json::ContentLoader& content);
struct ManagersOptions {
  // False: the loading manager is given no initial group (simulations load their own duels).
  bool loadInitialGroup = true;
  // Set: the initial group is this one scene (a catalogue address, loaded single and active)
  // instead of the authored one (`--screen` previews show their screen over the duel).
  std::string initialScene;
};

// Managers, each after the managers it receives, so their Initialize() has run when it is used.
Installers ManagersInstallers(const engine::json::ContentLoader& content, const ManagersOptions& options = {});

}  // namespace ragduel::app
