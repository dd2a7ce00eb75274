#pragma once
// The "Workshop" scene in the running game (`ragduel --scene workshop`): the weapon workshop
// (scenes/WorkshopScene.h) with its objects injected by the game scope, so its sounds play and its
// UI takes the fingers the input manager routes. Its background trainer plays training duels
// (TrainingDuels.h, the EnemyAgent's own rules) on its environments' threads.
//
// WorkshopLauncher loads the scene once the game scope exists (the start-up loads no fight).
#include "engine/core/Core.h"
#include "scenes/SceneSession.h"

namespace ragduel::app {

struct WorkshopSceneSetup {
  const scenes::SceneSession* session = nullptr;  // the fighter template; must outlive the scenes
  engine::ContentRoot contentRoot;
  std::uint64_t seed = 1;
};

// Reads content/workshop.json once; fails, naming the file, when it does not load.
engine::Status RegisterWorkshopScene(engine::SceneManager& scenes, WorkshopSceneSetup setup);

class WorkshopLauncher final : public engine::IFrameSystem {
 public:
  // `application` must outlive the launcher, which adds itself as a frame system.
  explicit WorkshopLauncher(engine::Application& application);
  ~WorkshopLauncher() override;
  WorkshopLauncher(const WorkshopLauncher&) = delete;
  WorkshopLauncher& operator=(const WorkshopLauncher&) = delete;

  void PreFrame() override;
  bool Launched() const { return _launched; }

 private:
  engine::Application& _application;
  bool _launched = false;
};

}  // namespace ragduel::app
