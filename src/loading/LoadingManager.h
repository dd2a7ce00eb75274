#pragma once
// LoadingManager: loads the basic scenes once at start, then swaps scene groups on request behind
// the loading screen. An entry point: Initialize() starts the start-up loading and returns at its
// first wait.
//
// Load(group), asynchronous, completes once the group is in and the loading screen is hidden:
//   none                  -> done at once (nothing shown or hidden, the current group stays);
//   another Load running  -> waits for it (loads run one at a time, in request order);
//   then: unload the current group (its scenes not marked unloadable) -> remember the group ->
//   show the loading screen on layer 10 -> load its n scenes in order, setting the progress to
//   i/n + p/n each frame while scene i reports p, and activating each scene marked active ->
//   fill the bar -> hold 0.5 s of scaled game time -> hide the loading screen.
// A scene that fails to load ends the group there: the error is logged naming the scene, the
// loading screen is hidden at once, and the load completes (the scenes already in stay, and
// stay the current group). Basic scenes are never recorded as a group and never unloaded.
// Main thread only; waits resume at frame updates.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "levels/LoadingData.h"
#include "loading/LoadingConfig.h"
#include "loading/LoadingScreen.h"
#include "loading/SceneLoader.h"
#include "ui/UiManager.h"

namespace ragduel::loading {

class LoadingManager {
 public:
  static constexpr float HoldSeconds = 0.5f;  // scaled game seconds the full bar stays up

  void Construct(std::shared_ptr<LoadingConfig> loadingConfig, ui::UiManager& uiManager, ISceneLoader& sceneLoader);
  void Initialize();

  engine::Task<> Load(std::shared_ptr<const levels::LoadingData> loadingData);
  engine::Task<> Unload(std::shared_ptr<const levels::LoadingData> loadingData);

  // The group last requested (none until the first one is loaded).
  const std::shared_ptr<const levels::LoadingData>& CurrentLoadingData() const { return _loadingData; }
  // True from a Load's request until every queued one has completed.
  bool IsLoading() const { return _queue->serving != _queue->nextTicket; }
  LoadingScreen* CurrentLoadingScreen() const { return _loadingScreen.Get(); }

 private:
  engine::Task<> LoadBasicsThenInitial();
  engine::Task<> Run(std::shared_ptr<const levels::LoadingData> loadingData);
  // Waits for the load; false (logged) when it failed.
  engine::Task<bool> LoadScene(const levels::LoadingParameters& parameters, std::size_t index, std::size_t count);
  void SetProgress(float value);
  void HideLoadingScreen();

  std::shared_ptr<LoadingConfig> _loadingConfig;
  ui::UiManager* _uiManager = nullptr;   // a shared instance of the container
  ISceneLoader* _sceneLoader = nullptr;  // likewise
  std::shared_ptr<const levels::LoadingData> _loadingData;
  engine::Ref<LoadingScreen> _loadingScreen;  // while one is shown
  // Loads take tickets in request order; the one whose ticket is served runs. Shared with the
  // loads' frames: one still suspended when the game shuts down is destroyed after this manager.
  struct Queue {
    std::uint64_t nextTicket = 0;
    std::uint64_t serving = 0;
  };
  std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
};

}  // namespace ragduel::loading
