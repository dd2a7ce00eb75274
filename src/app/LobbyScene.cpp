/*
 * Registers the builder that fills the lobby scene when it loads; a failed build is logged and
 * asks the application to quit.
 */
#include "app/LobbyScene.h"

#include <string>

#include "app/GameScope.h"
#include "app/Startup.h"

namespace ragduel::app {

void RegisterLobbyScene(engine::SceneManager& scenes, LobbySceneSetup setup) {
  scenes.Register(std::string(scenes::LobbySceneName), [setup](engine::Scene& scene) {
    // Looked up on each load, so the scope need not exist yet at registration.
    GameScope* scope = FindGameScope(engine::Application::Current().Scenes());
    auto lobby = scenes::BuildLobby(scene, setup.session->Template(),
                                    {.inject = engine::di::InjectorOf(scope ? scope->Container() : nullptr)});
    if (!lobby) {
      engine::Log::Error("app", lobby.ErrorMessage());
      engine::Application::Current().RequestQuit();
    }
  });
}

}  // namespace ragduel::app
