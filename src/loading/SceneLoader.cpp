/*
 * Turns asset references into scene load and unload operations that the caller polls. An operation
 * either wraps the engine's own or is finished from the start, so refusals and real work go
 * through the same interface. When a load succeeds, a callback stores the scene's handle under its
 * reference, and UnloadScene later finds the scene by that handle.
 */
#include "loading/SceneLoader.h"

#include <functional>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"

namespace ragduel::loading {

namespace {

// A request carried out by the engine's scene manager.
class EngineSceneLoad final : public ISceneLoadOperation {
 public:
  EngineSceneLoad(std::shared_ptr<engine::SceneOperation> operation, std::function<void(engine::Scene&)> onLoaded)
      : _operation(std::move(operation)), _onLoaded(std::move(onLoaded)) {}

  float Progress() const override { return _operation->Progress(); }
  bool IsDone() const override {
    // The callback is delivered from this poll, so a caller has to keep asking until the load is
    // done for the handle to be recorded.
    Notify();
    return _operation->IsDone();
  }
  bool Succeeded() const override { return _operation->Succeeded(); }
  std::string ErrorText() const override { return _operation->ErrorText(); }
  bool ActivateScene() override {
    engine::Scene* scene = _operation->Succeeded() ? _operation->GetScene() : nullptr;
    return scene && engine::Application::Current().Scenes().SetActiveScene(*scene);
  }

 private:
  // Clearing the callback after the call makes it run once, however often IsDone is polled. It is
  // mutable because IsDone is const. Unloads pass a null callback, which the first test skips.
  void Notify() const {
    if (_onLoaded && _operation->Succeeded() && _operation->GetScene()) {
      _onLoaded(*_operation->GetScene());
      _onLoaded = nullptr;
    }
  }
  std::shared_ptr<engine::SceneOperation> _operation;
  mutable std::function<void(engine::Scene&)> _onLoaded;
};

// Finished when made: a refused request, or nothing to do.
class FinishedSceneLoad final : public ISceneLoadOperation {
 public:
  explicit FinishedSceneLoad(std::string error = {}) : _error(std::move(error)) {}
  float Progress() const override { return 1.0f; }
  bool IsDone() const override { return true; }
  bool Succeeded() const override { return _error.empty(); }
  std::string ErrorText() const override { return _error; }
  bool ActivateScene() override { return false; }

 private:
  std::string _error;
};

}  // namespace

void CatalogueSceneLoader::Construct(engine::assets::AssetSystem& assetSystem) { _assetSystem = &assetSystem; }

std::shared_ptr<ISceneLoadOperation> CatalogueSceneLoader::LoadScene(const std::string& assetReference,
                                                                     engine::LoadSceneMode mode) {
  if (!_assetSystem) return std::make_shared<FinishedSceneLoad>("there is no asset system to load scenes from");
  auto requested = _assetSystem->LoadSceneAsync(assetReference, mode);
  if (!requested) return std::make_shared<FinishedSceneLoad>(requested.ErrorMessage());
  // The callback holds a raw pointer to this loader, so the loader has to outlive the loads still
  // being polled.
  return std::make_shared<EngineSceneLoad>(std::move(requested).Value(), [this, assetReference](engine::Scene& scene) {
    _loadedHandles.insert_or_assign(assetReference, scene.Handle());
  });
}

std::shared_ptr<ISceneLoadOperation> CatalogueSceneLoader::UnloadScene(const std::string& assetReference) {
  auto found = _loadedHandles.find(assetReference);
  if (found == _loadedHandles.end()) return std::make_shared<FinishedSceneLoad>();
  const int handle = found->second;
  // Erased before the unload is requested, so a second call for the same reference finds no entry
  // and gets a finished operation.
  _loadedHandles.erase(found);
  auto& scenes = engine::Application::Current().Scenes();
  // The handle is matched against the scenes loaded now, because a stored scene pointer could
  // dangle once the scene had gone by another route.
  for (engine::Scene* scene : scenes.LoadedScenes())
    if (scene->Handle() == handle) return std::make_shared<EngineSceneLoad>(scenes.UnloadSceneAsync(*scene), nullptr);
  return std::make_shared<FinishedSceneLoad>();  // already gone (a later single load replaced it)
}

}  // namespace ragduel::loading
