#include "scenes/SceneSession.h"

#include "levels/Locations.h"

#include "scenes/ArenaScene.h"
#include "scenes/GameLayers.h"
#include "scenes/PuppetDemo.h"
#include "scenes/SceneReport.h"
#include "scenes/WorkshopScene.h"
#include "engine/core/Core.h"

namespace ragduel::scenes {

namespace {

void CollectReports(const engine::GameObject& object, std::vector<std::string>& lines) {
  for (const auto& component : object.Components())
    if (const auto* report = dynamic_cast<const ISceneReport*>(component.get()); report && !component->IsDestroyed())
      lines.push_back(report->ReportLine());
  for (const engine::Transform* child : object.GetTransform().Children()) CollectReports(child->GetGameObject(), lines);
}

}  // namespace

SceneSession::SceneSession(engine::Application& application, std::shared_ptr<const FighterTemplate> fighterTemplate,
                           int substeps)
    : _template(std::move(fighterTemplate)),
      _world(std::make_unique<engine::physics::PhysicsWorld>(application,
                                                             engine::physics::PhysicsWorldDef{.substeps = substeps})) {
  ConfigureLayerCollisions(*_world);
  RegisterArenaScene(application.Scenes());
  RegisterPuppetDemoScene(application.Scenes(), _template);
}

engine::Result<std::unique_ptr<SceneSession>> SceneSession::Start(engine::Application& application,
                                                                  const std::filesystem::path& contentRoot,
                                                                  int substeps) {
  auto loaded = FighterTemplate::Load(contentRoot);
  if (!loaded) return loaded.GetError();
  return std::unique_ptr<SceneSession>(new SceneSession(application, std::move(loaded).Value(), substeps));
}

std::vector<std::string> SceneSession::SceneNames() {
  std::vector<std::string> names{std::string(ArenaSceneName)};
  for (const levels::Location& location : levels::Locations()) names.push_back(location.ArenaSceneName());
  names.emplace_back(PuppetDemoSceneName);
  names.emplace_back(WorkshopSceneName);
  return names;
}

std::optional<std::int64_t> SceneSession::ReportFrames(std::string_view sceneName) {
  if (sceneName == PuppetDemoSceneName) return PuppetDemo::ReportFrames;
  if (sceneName == WorkshopSceneName) return WorkshopReportFrames;
  for (const std::string& name : SceneNames())
    if (sceneName == name) return 1;  // an arena: nothing to report
  return std::nullopt;
}

std::vector<std::string> SceneSession::ReportLines(const engine::SceneManager& scenes) {
  std::vector<std::string> lines;
  std::vector<engine::Scene*> loaded = scenes.LoadedScenes();
  if (engine::Scene* survivors = scenes.SurvivorsScene()) loaded.push_back(survivors);
  for (const engine::Scene* scene : loaded)
    for (const engine::GameObject* root : scene->RootObjects()) CollectReports(*root, lines);
  return lines;
}

}  // namespace ragduel::scenes
