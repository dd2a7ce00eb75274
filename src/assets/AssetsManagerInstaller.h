#pragma once
// Registers the asset system of the run (an existing instance), the three providers as
// IAssetsProvider (one per scope, in this order: addressable instantiate, addressable load, object
// instantiate), then AssetsManager as one shared instance. Install after the AssetsServiceInstaller.
#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/di/IInstaller.h"

namespace ragduel::assets {

class AssetsManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit AssetsManagerInstaller(std::shared_ptr<engine::assets::AssetSystem> assetSystem)
      : _assetSystem(std::move(assetSystem)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<engine::assets::AssetSystem> _assetSystem;  // never null
};

// The run's asset system: the catalogue content/catalog.json, sources under the content root and
// the sounds that go with it (assets/GameDataPaths.h). Must be called with the application current.
// Fails with the catalogue's error.
engine::Result<std::shared_ptr<engine::assets::AssetSystem>> CreateAssetSystem(
    const std::filesystem::path& contentRoot);
// The sounds of the default content folder; empty when no content folder is found.
std::filesystem::path DefaultSoundsRoot();

}  // namespace ragduel::assets
