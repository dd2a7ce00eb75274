#include "app/Startup.h"

#include <memory>
#include <string>

#include "app/BootstrapController.h"
#include "app/GameScope.h"
#include "app/InstallerLists.h"
#include "assets/GameDataPaths.h"

namespace ragduel::app {

engine::ContentRoot DefaultContentRoot() {
  auto found = assets::FindGameData();
  return {found ? found.Value().content : std::filesystem::path()};
}

void RegisterScenes(engine::SceneManager& scenes, const StartupOptions& options) {
  scenes.Register(std::string(BootstrapSceneName), [](engine::Scene& scene) {
    scene.CreateGameObject("Bootstrap").AddComponent<BootstrapController>(std::string(BaseSceneName));
  });
  scenes.Register(std::string(BaseSceneName), [options](engine::Scene& scene) {
    const engine::json::ContentLoader content(options.contentRoot.path);
    GameScopeDef def;
    def.servicesInstallers = ServicesInstallers(content);
    def.managersInstallers = ManagersInstallers(content);
    def.platform.Add(std::make_shared<engine::DataDirectory>(options.dataDirectory));
    def.platform.Add(std::make_shared<engine::ContentRoot>(options.contentRoot));
    if (options.pointerSource) def.platform.Add(options.pointerSource);
    scene.CreateGameObject("GameScope").AddComponent<GameScope>(std::move(def));
  });
}

void Boot(engine::Application& application, const StartupOptions& options) {
  RegisterScenes(application.Scenes(), options);
  application.Scenes().LoadSceneAsync(std::string(BootstrapSceneName), engine::LoadSceneMode::Single);
}

GameScope* FindGameScope(const engine::SceneManager& scenes) {
  if (const engine::Scene* survivors = scenes.SurvivorsScene())
    if (auto* scope = survivors->FindObjectOfType<GameScope>(true)) return scope;
  for (const engine::Scene* scene : scenes.LoadedScenes())
    if (auto* scope = scene->FindObjectOfType<GameScope>(true)) return scope;
  return nullptr;
}

}  // namespace ragduel::app
