/*
 * Logs one line under the tag "game" and does nothing else.
 */
#include "app/GameManager.h"

#include "engine/core/Log.h"

namespace ragduel::app {

void GameManager::Initialize() { engine::Log::Info("game", "Game Manager Installed"); }

}  // namespace ragduel::app
