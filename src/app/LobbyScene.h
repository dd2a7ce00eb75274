#pragma once
// The "Lobby" scene (scenes/LobbyScene.h) as the game loads it: built from the run's fighter
// template, its objects injected through the game scope's container. The lobby is the game's
// first group after start and where a fight's quit and equipment buttons lead (content/loading.json).
#include "engine/core/Core.h"
#include "scenes/LobbyScene.h"
#include "scenes/SceneSession.h"

namespace ragduel::app {

struct LobbySceneSetup {
  const scenes::SceneSession* session = nullptr;  // the fighter template; must outlive the scenes
};

void RegisterLobbyScene(engine::SceneManager& scenes, LobbySceneSetup setup);

}  // namespace ragduel::app
