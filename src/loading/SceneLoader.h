#pragma once
// ISceneLoader: how the loading manager loads and unloads the scenes of its groups, by the asset
// reference the group names. CatalogueSceneLoader asks the asset catalogue (a "scene" entry names
// a registered scene); tests hand in loaders whose loads take as many frames as they like.
//
// A load reports its own completion (0 to 1) until it is done, then whether it succeeded; a
// reference that cannot be loaded fails, with an error text, at once or later, but always ends.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

namespace ragduel::engine::assets {
class AssetSystem;
}

namespace ragduel::loading {

class ISceneLoadOperation {
 public:
  virtual ~ISceneLoadOperation() = default;
  virtual float Progress() const = 0;  // 0..1 while running
  virtual bool IsDone() const = 0;
  virtual bool Succeeded() const = 0;
  virtual std::string ErrorText() const = 0;  // empty unless failed
  // Makes the loaded scene the active one (the scene that receives new objects); false when the
  // load did not succeed or its scene is gone.
  virtual bool ActivateScene() = 0;
};

class ISceneLoader {
 public:
  virtual ~ISceneLoader() = default;
  // Scenes are requested with activation on load (and load priority 100 where that means anything).
  virtual std::shared_ptr<ISceneLoadOperation> LoadScene(const std::string& assetReference,
                                                         engine::LoadSceneMode mode) = 0;
  // Unloads the scene last loaded through `assetReference`; done at once when it is not loaded.
  virtual std::shared_ptr<ISceneLoadOperation> UnloadScene(const std::string& assetReference) = 0;
};

class CatalogueSceneLoader final : public ISceneLoader {
 public:
  void Construct(engine::assets::AssetSystem& assetSystem);

  std::shared_ptr<ISceneLoadOperation> LoadScene(const std::string& assetReference,
                                                 engine::LoadSceneMode mode) override;
  std::shared_ptr<ISceneLoadOperation> UnloadScene(const std::string& assetReference) override;

 private:
  engine::assets::AssetSystem* _assetSystem = nullptr;  // a platform instance; outlives this loader
  std::map<std::string, int> _loadedHandles;            // scene handle by the reference it was loaded through
};

}  // namespace ragduel::loading
