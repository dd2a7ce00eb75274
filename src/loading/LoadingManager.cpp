/*
 * Runs scene loading as coroutines spread over frames. Start-up loads the basic scenes one after
 * another and then passes the initial group to Load. Load queues requests by ticket and hands each
 * in turn to Run, which swaps the previous group for the new one behind the loading screen. The
 * remembered group and the screen reference are shared by all runs, so two of them must not
 * overlap.
 */
#include "loading/LoadingManager.h"

#include <string>

#include "engine/core/Log.h"

namespace ragduel::loading {

void LoadingManager::Construct(std::shared_ptr<LoadingConfig> loadingConfig, ui::UiManager& uiManager,
                               ISceneLoader& sceneLoader) {
  _loadingConfig = std::move(loadingConfig);
  _uiManager = &uiManager;
  _sceneLoader = &sceneLoader;
}

void LoadingManager::Initialize() { LoadBasicsThenInitial().Forget(); }

engine::Task<> LoadingManager::LoadBasicsThenInitial() {
  if (const auto& basics = _loadingConfig->BasicsLoadingData()) {
    const auto& parameters = basics->LoadingParameters();
    for (const levels::LoadingParameters& each : parameters) {
      auto operation = _sceneLoader->LoadScene(each.AssetReference(), each.LoadSceneMode());
      while (!operation->IsDone()) co_await engine::NextFrame();
      if (!operation->Succeeded()) {
        engine::Log::Error("loading",
                           "The basic scene \"" + each.AssetReference() + "\" did not load: " + operation->ErrorText());
        // A failed basic scene is skipped and the ones after it still load, whereas a group in Run
        // stops at its first failure.
        continue;
      }
      if (each.IsActive()) operation->ActivateScene();
    }
  }
  Load(_loadingConfig->InitialLoadingData()).Forget();
}

engine::Task<> LoadingManager::Load(std::shared_ptr<const levels::LoadingData> loadingData) {
  // Returns before a ticket is taken, so an empty request neither waits nor holds up the queue.
  if (!loadingData) co_return;
  // Served even when the run below ends in an exception, so the queue behind it moves on.
  struct Turn {
    std::shared_ptr<Queue> queue;
    ~Turn() { ++queue->serving; }
  };
  const std::shared_ptr<Queue> queue = _queue;
  // With nextTicket at 2 and serving at 0, this load gets ticket 2 and waits until two earlier
  // turns have ended.
  const std::uint64_t ticket = queue->nextTicket++;
  auto myTurn = [queue, ticket] { return queue->serving == ticket; };
  co_await engine::WaitUntil(myTurn);
  // Created after the wait, so its destructor advances serving only for a load that has had its
  // turn.
  const Turn turn{queue};
  co_await Run(std::move(loadingData));
}

engine::Task<> LoadingManager::Run(std::shared_ptr<const levels::LoadingData> loadingData) {
  if (_loadingData) co_await Unload(_loadingData);
  // Recorded before any scene loads, so that after a failure part-way the next Run still unloads
  // the scenes that did arrive.
  _loadingData = loadingData;
  auto screen = co_await _uiManager->ShowUiElement<LoadingScreen>(ui::UiManager::LoadingLayerOrder);
  _loadingScreen = engine::Ref<LoadingScreen>(screen.get());
  const auto& parameters = loadingData->LoadingParameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!co_await LoadScene(parameters[i], i, parameters.size())) {
      HideLoadingScreen();
      co_return;
    }
  }
  SetProgress(1.0f);
  co_await engine::Delay(HoldSeconds);
  HideLoadingScreen();
}

engine::Task<bool> LoadingManager::LoadScene(const levels::LoadingParameters& parameters, std::size_t index,
                                             std::size_t count) {
  auto operation = _sceneLoader->LoadScene(parameters.AssetReference(), parameters.LoadSceneMode());
  // Run calls this only from its loop over the group, so count is at least 1. For the second of
  // four scenes at half progress the bar shows (1 + 0.5) * 0.25 = 0.375.
  const float share = 1.0f / static_cast<float>(count);
  while (!operation->IsDone()) {
    SetProgress((static_cast<float>(index) + operation->Progress()) * share);
    co_await engine::NextFrame();
  }
  if (!operation->Succeeded()) {
    engine::Log::Error("loading",
                       "The scene \"" + parameters.AssetReference() + "\" did not load: " + operation->ErrorText());
    co_return false;
  }
  if (parameters.IsActive()) operation->ActivateScene();
  co_return true;
}

engine::Task<> LoadingManager::Unload(std::shared_ptr<const levels::LoadingData> loadingData) {
  if (!loadingData) co_return;
  for (const levels::LoadingParameters& each : loadingData->LoadingParameters()) {
    // A set flag means the scene stays loaded: it is passed over here, not unloaded.
    if (each.IsUnloadable()) continue;
    auto operation = _sceneLoader->UnloadScene(each.AssetReference());
    while (!operation->IsDone()) co_await engine::NextFrame();
  }
}

void LoadingManager::SetProgress(float value) {
  if (LoadingScreen* screen = _loadingScreen.Get()) screen->SetProgress(value);
}

void LoadingManager::HideLoadingScreen() {
  _uiManager->HideUiElement(_loadingScreen.Get());
  _loadingScreen.Reset();
}

}  // namespace ragduel::loading
