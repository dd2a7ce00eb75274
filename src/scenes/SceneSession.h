#pragma once
// SceneSession: what a run needs to show the content scenes ("Arena", "puppet-demo"): the fighter
// template (loaded once, shared by the scenes), the application's physics world with the game's
// layer table, and the scenes registered with the application's SceneManager.
// Lifetime: the world must outlive the scenes' puppets (they leave it when disabled), so hold the
// session where it is destroyed after the application.
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/FighterTemplate.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"

namespace ragduel::scenes {

class SceneSession {
 public:
  // Fast swings need more than one solver step per fixed step to keep a held weapon steady on
  // screen; simulations and training run one, the cheaper world they learn in.
  static constexpr int DisplaySubsteps = 2;

  // Fails, naming the file, when the template cannot be loaded.
  static engine::Result<std::unique_ptr<SceneSession>> Start(engine::Application& application,
                                                             const std::filesystem::path& contentRoot,
                                                             int substeps = DisplaySubsteps);

  // The names `--scene` takes. "Workshop" is built by the game (app/WorkshopScene.h), the others here.
  static std::vector<std::string> SceneNames();
  // A headless workshop without a script runs 10 s of its scripted fighters, then reports.
  static constexpr std::int64_t WorkshopReportFrames = 600;
  // How many frames a headless run of the scene takes to make its report: puppet-demo's full
  // round of attacks; a scene without a report, 1 (built, then done). None for an unknown name.
  static std::optional<std::int64_t> ReportFrames(std::string_view sceneName);
  const FighterTemplate& Template() const { return *_template; }
  engine::physics::PhysicsWorld& World() { return *_world; }

  // The lines of every scene report in the loaded scenes, in load order.
  static std::vector<std::string> ReportLines(const engine::SceneManager& scenes);

 private:
  SceneSession(engine::Application& application, std::shared_ptr<const FighterTemplate> fighterTemplate, int substeps);

  std::shared_ptr<const FighterTemplate> _template;
  std::unique_ptr<engine::physics::PhysicsWorld> _world;
};

}  // namespace ragduel::scenes
