/*
 * Builds the run's dependency container from platform instances and two lists of installers, then
 * injects the objects of its home scene. Installers and instances can be replaced only until
 * Awake, which registers, builds and injects the roots present at that moment. Roots that join
 * while the home scene is still loading are injected by OnSceneLoadedHandler, which serves a
 * single load and then unsubscribes.
 */
#include "app/GameScope.h"

namespace ragduel::app {

GameScope::GameScope(GameScopeDef def)
    : _servicesInstallers(std::move(def.servicesInstallers)),
      _managersInstallers(std::move(def.managersInstallers)),
      _platform(std::move(def.platform)) {}

void GameScope::SetServicesInstallers(Installers installers) {
  RAGDUEL_ASSERT(!_configured, "GameScope installers set after the scope was built");
  _servicesInstallers = std::move(installers);
}

void GameScope::SetManagersInstallers(Installers installers) {
  RAGDUEL_ASSERT(!_configured, "GameScope installers set after the scope was built");
  _managersInstallers = std::move(installers);
}

void GameScope::SetPlatformInstances(PlatformInstances platform) {
  RAGDUEL_ASSERT(!_configured, "GameScope platform instances set after the scope was built");
  _platform = std::move(platform);
}

void GameScope::Configure(engine::di::ContainerBuilder& builder) {
  for (const auto& installer : _servicesInstallers) installer->Install(builder);
  for (const auto& installer : _managersInstallers) installer->Install(builder);
}

// Installers can have dependencies of their own; the cast passes over those that are not
// injectable.
void GameScope::Construct(engine::di::Resolver& objectResolver) {
  for (const auto* list : {&_servicesInstallers, &_managersInstallers})
    for (const auto& installer : *list)
      if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(installer.get()))
        objectResolver.Inject(*injectable);
}

void GameScope::Awake() {
  // Set before anything is registered, so the setters already assert while installers run.
  _configured = true;
  engine::di::ContainerBuilder builder;
  _platform.RegisterAll(builder);
  Configure(builder);
  auto built = builder.Build();
  if (!built) {
    // The container stays null after a failed build, and no load is watched.
    _error = built.ErrorMessage();
    engine::Log::Error("app", _error);
    engine::Application::Current().RequestQuit();
    return;
  }
  _container = std::move(built).Value();

  engine::Scene& home = GetGameObject().GetScene();
  for (engine::GameObject* root : home.RootObjects()) {
    // Remembered so that the load handler does not inject the same root twice.
    _injectedRoots.insert(root->InstanceId());
    _container->Inject(*root);
  }
  auto& scenes = engine::Application::Current().Scenes();
  // Loads are carried out one by one: the next loaded scene is the home scene when it is still
  // being built, and otherwise it was complete already.
  _homeSceneHandle = home.Handle();
  _watchedScenes = &scenes;
  _sceneLoadedSubscription = scenes.OnSceneLoaded.Subscribe(this, &GameScope::OnSceneLoadedHandler);
  scenes.DontDestroyOnLoad(GetGameObject());
}

void GameScope::OnSceneLoadedHandler(engine::Scene& scene) {
  // Unsubscribes whichever scene was loaded, because only the first load after Awake can be the
  // home scene's.
  StopWatchingLoads();
  if (scene.Handle() == _homeSceneHandle)
    for (engine::GameObject* root : scene.RootObjects())
      if (!_injectedRoots.contains(root->InstanceId())) _container->Inject(*root);
  _injectedRoots.clear();
}

void GameScope::StopWatchingLoads() {
  // OnDestroy may come after a load has already unsubscribed; the null pointer marks that.
  if (!_watchedScenes) return;
  _watchedScenes->OnSceneLoaded.Unsubscribe(_sceneLoadedSubscription);
  _watchedScenes = nullptr;
}

void GameScope::OnDestroy() { StopWatchingLoads(); }

}  // namespace ragduel::app
