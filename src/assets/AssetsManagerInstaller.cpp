/*
 * Wires the asset providers and the manager into the container, and builds the asset system they
 * work with from a content folder. CreateAssetSystem reads the catalogue, finds the matching
 * sounds and checks them before it constructs the system, so a caller gets either a system or the
 * first error met. Its result is what the installer's constructor takes, so it has to be created
 * before Install runs.
 */
#include "assets/AssetsManagerInstaller.h"

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AddressableLoadProvider.h"
#include "assets/AssetsManager.h"
#include "assets/GameDataPaths.h"
#include "assets/ObjectInstantiateProvider.h"
#include "engine/di/Container.h"

namespace ragduel::assets {

void AssetsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_assetSystem, "AssetsManagerInstaller without an asset system");
  using engine::di::Lifetime;
  using services::assets::IAssetsProvider;
  builder.RegisterInstance(_assetSystem);
  builder.Register<AddressableInstantiateProvider>(Lifetime::Scoped).As<IAssetsProvider>();
  builder.Register<AddressableLoadProvider>(Lifetime::Scoped).As<IAssetsProvider>();
  builder.Register<ObjectInstantiateProvider>(Lifetime::Scoped).As<IAssetsProvider>();
  builder.Register<AssetsManager>(Lifetime::Singleton);
}

std::filesystem::path DefaultSoundsRoot() {
  auto found = FindGameData();
  // A failed search becomes an empty path here, and its error message is dropped.
  return found ? found.Value().sounds : std::filesystem::path();
}

engine::Result<std::shared_ptr<engine::assets::AssetSystem>> CreateAssetSystem(
    const std::filesystem::path& contentRoot) {
  auto catalog = engine::assets::AssetSystem::ReadCatalog(contentRoot, "catalog.json");
  if (!catalog) return catalog.GetError();
  // Goes through the full sounds lookup, so a RAGDUEL_SOUNDS_DIR override still wins over the
  // content folder's own sounds.
  const std::filesystem::path soundsRoot = FindSoundsDirectory(contentRoot);
  // A sound that cannot be played stops the start, named, before the first frame of the game.
  if (auto sounds = engine::assets::CheckSounds(catalog.Value(), contentRoot, soundsRoot); !sounds)
    return sounds.GetError();
  // The catalogue is moved out only here, once CheckSounds no longer needs it.
  return std::make_shared<engine::assets::AssetSystem>(
      engine::Application::Current(),
      engine::assets::AssetSystemSettings{.contentRoot = contentRoot, .soundsRoot = soundsRoot},
      std::move(catalog).Value());
}

}  // namespace ragduel::assets
