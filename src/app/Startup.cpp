/*
 * Turns the start-up options into three scene builders and requests the first scene. Boot reads
 * the asset catalogue, registers the builders and queues the bootstrap load; the builders run
 * later, when their scenes load. The base scene's builder packs the options into the game scope's
 * definition, and the UI scene's builder then finds that scope to inject its objects. So the base
 * scene has to be built before the UI scene.
 */
#include "app/Startup.h"

#include <memory>
#include <string>

#include "app/BootstrapController.h"
#include "app/GameScope.h"
#include "app/InstallerLists.h"
#include "assets/GameDataPaths.h"
#include "engine/assets/AssetSystem.h"
#include "engine/di/InactiveBuild.h"
#include "engine/uikit/EventSystem.h"
#include "settings/SettingsManager.h"
#include "ui/PersistentUi.h"

namespace ragduel::app {

engine::ContentRoot DefaultContentRoot() {
  auto found = ragduel::assets::FindGameData();
  return {found ? found.Value().content : std::filesystem::path()};
}

namespace {

void RegisterStartScenes(engine::SceneManager& scenes, const StartupOptions& options,
                         std::shared_ptr<const engine::assets::AssetCatalog> catalog) {
  // The builders outlive Boot's arguments, so this one shares ownership of the catalogue and the
  // next holds its own copy of the options.
  scenes.Register(std::string(BootstrapSceneName), [catalog](engine::Scene& scene) {
    scene.CreateGameObject("Bootstrap").AddComponent<BootstrapController>(std::string(BaseSceneAddress), catalog);
  });
  scenes.Register(std::string(BaseSceneName), [options](engine::Scene& scene) {
    const engine::json::ContentLoader content(options.contentRoot.path);
    GameScopeDef def;
    def.servicesInstallers = ServicesInstallers(content);
    def.managersInstallers = ManagersInstallers(content, {.loadInitialGroup = options.loadInitialGroup, .initialScene = options.initialScene});
    def.platform.Add(std::make_shared<engine::DataDirectory>(options.dataDirectory));
    def.platform.Add(std::make_shared<engine::ContentRoot>(options.contentRoot));
    // An absent pointer source or event system is left unregistered rather than added as null.
    if (options.pointerSource) def.platform.Add(options.pointerSource);
    if (options.uiEvents) def.platform.Add(options.uiEvents);
    // Settings, by contrast, are registered in every case, with a default set opened when none was
    // given.
    def.platform.Add(options.settings ? options.settings : settings::SettingsManager::Open(std::nullopt));
    scene.CreateGameObject("GameScope").AddComponent<GameScope>(std::move(def));
  });
  scenes.Register(std::string(UiSceneName), [](engine::Scene& scene) {
    // Looked up when the scene is built, because no scope exists yet at registration. Without a
    // scope, InjectorOf gets a null container.
    GameScope* scope = FindGameScope(engine::Application::Current().Scenes());
    ui::BuildPersistentUi(scene, engine::di::InjectorOf(scope ? scope->Container() : nullptr));
  });
}

}  // namespace

engine::Status Boot(engine::Application& application, const StartupOptions& options) {
  // Read before anything is registered, so a failure returns with the scene manager untouched.
  auto catalog = engine::assets::AssetSystem::ReadCatalog(options.contentRoot.path, "catalog.json");
  if (!catalog) return catalog.GetError();
  RegisterStartScenes(application.Scenes(), options,
                      std::make_shared<const engine::assets::AssetCatalog>(std::move(catalog).Value()));
  application.Scenes().LoadSceneAsync(std::string(BootstrapSceneName), engine::LoadSceneMode::Single);
  return engine::Success();
}

GameScope* FindGameScope(const engine::SceneManager& scenes) {
  // The survivors' scene may be null, in which case the search goes straight to the loaded scenes.
  if (const engine::Scene* survivors = scenes.SurvivorsScene())
    if (auto* scope = survivors->FindObjectOfType<GameScope>(true)) return scope;
  for (const engine::Scene* scene : scenes.LoadedScenes())
    if (auto* scope = scene->FindObjectOfType<GameScope>(true)) return scope;
  return nullptr;
}

}  // namespace ragduel::app
