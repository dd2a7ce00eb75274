#pragma once
// GameScope: the one dependency-injection scope of the run. When its object is created (Awake) it
//   1. registers the platform instances, then runs the services installers and then the managers
//      installers, each list in its order (registrations accumulate in exactly that order);
//   2. builds the container, which makes every entry point and calls Initialize() in registration
//      order;
//   3. injects the components of its own scene (itself included: Construct hands every installer
//      to the container), and those its scene's builder adds after it once that load completes;
//   4. marks its object to survive scene loads, so the container and every manager live for the run.
// On a configuration error it logs the message, stays unbuilt (Failed()) and asks the application
// to quit: the game does not start. Put the scope's object first in its scene: objects made before
// it have already awoken when they receive Construct.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/IInstaller.h"
#include "app/PlatformInstances.h"
#include "engine/core/Core.h"
#include "engine/di/Container.h"

namespace ragduel::app {

struct GameScopeDef {
  Installers servicesInstallers;
  Installers managersInstallers;
  PlatformInstances platform;
};

class GameScope final : public engine::Component, public engine::di::Injectable<GameScope> {
 public:
  GameScope() = default;
  explicit GameScope(GameScopeDef def);

  // Only before the scope awakes (add it to an inactive object, set, then activate).
  void SetServicesInstallers(Installers installers);
  void SetManagersInstallers(Installers installers);
  void SetPlatformInstances(PlatformInstances platform);

  // Runs the services installers, then the managers installers, in list order.
  void Configure(engine::di::ContainerBuilder& builder);
  // Passes every installer, services first, to the container for injection.
  void Construct(engine::di::Resolver& objectResolver);

  // Null until the scope is built, and for good when it failed. Later scene loads inject through it.
  engine::di::Container* Container() const { return _container.get(); }
  bool Failed() const { return !_error.empty(); }
  const std::string& ErrorText() const { return _error; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoadedHandler(engine::Scene& scene);
  void StopWatchingLoads();

  Installers _servicesInstallers;
  Installers _managersInstallers;
  PlatformInstances _platform;
  std::unique_ptr<engine::di::Container> _container;  // owns every manager; released with the scope
  std::string _error;
  bool _configured = false;
  // The scene the scope was created in, while its load may still be adding objects, and the
  // roots already injected there (by instance id).
  int _homeSceneHandle = 0;
  std::unordered_set<std::uint64_t> _injectedRoots;
  engine::SceneManager* _watchedScenes = nullptr;  // owns every scene, so outlives this scope
  engine::SubscriptionId _sceneLoadedSubscription = 0;
};

}  // namespace ragduel::app
