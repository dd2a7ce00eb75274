/*
 * Registers the workshop scene's builder and requests that scene once the game scope has a
 * container. The configuration is loaded at registration, so a bad file fails there and not during
 * a scene load. The launcher polls before each frame, and the builder then takes its injector from
 * the scope the launcher waited for.
 */
#include "app/WorkshopScene.h"

#include "app/GameScope.h"
#include "app/Startup.h"
#include "app/TrainingDuels.h"
#include "engine/json/ContentLoader.h"
#include "scenes/WorkshopScene.h"

namespace ragduel::app {

using namespace engine;

// Precondition: setup.session is not null, as it is dereferenced here and again at each scene
// build.
Status RegisterWorkshopScene(SceneManager& scenes, WorkshopSceneSetup setup) {
  auto config = scenes::LoadWorkshopConfig(json::ContentLoader(setup.contentRoot.path), setup.session->Template());
  if (!config) return config.GetError();
  scenes.Register(std::string(scenes::WorkshopSceneName), [setup, config = config.Value()](Scene& scene) {
    GameScope* scope = FindGameScope(Application::Current().Scenes());
    scenes::WorkshopSceneOptions options;
    options.inject = di::InjectorOf(scope ? scope->Container() : nullptr);
    // Copied by value into the training function, which runs on other threads and must not refer
    // to this builder's locals.
    const std::filesystem::path contentRoot = setup.contentRoot.path;
    options.trainingEnvironment = [contentRoot](agents::TrainingEnvironment& environment) {
      TrainingDuelOptions duels;
      duels.agent = TrainedAgent::Enemy;
      duels.contentRoot = contentRoot;
      RunTrainingDuels(environment, duels);
    };
    options.trainingSettings = TrainingSettings();
    options.seed = setup.seed;
    auto built = scenes::BuildWorkshop(scene, setup.session->Template(), *config, options);
    // A scene builder has no result to return, so a failed build is logged and ends the
    // application.
    if (!built) {
      Log::Error("app", built.ErrorMessage());
      Application::Current().RequestQuit();
    }
  });
  return Success();
}

WorkshopLauncher::WorkshopLauncher(Application& application) : _application(application) {
  application.AddSystem(*this);
}

WorkshopLauncher::~WorkshopLauncher() { _application.RemoveSystem(*this); }

void WorkshopLauncher::PreFrame() {
  if (_launched) return;
  const GameScope* scope = FindGameScope(_application.Scenes());
  // A scope can be found before its container exists; the launcher then tries again next frame.
  if (!scope || !scope->Container()) return;
  _launched = true;
  _application.Scenes().LoadSceneAsync(std::string(scenes::WorkshopSceneName));
}

}  // namespace ragduel::app
