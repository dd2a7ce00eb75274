/*
 * Checks that a config was given, then registers it, a singleton scene loader exposed through its
 * interface, and the loading manager as an entry point.
 */
#include "loading/LoadingManagerInstaller.h"

#include "engine/di/Container.h"
#include "loading/LoadingManager.h"

namespace ragduel::loading {

void LoadingManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_loadingConfig, "LoadingManagerInstaller without a LoadingConfig");
  builder.RegisterInstance(_loadingConfig);
  builder.Register<CatalogueSceneLoader>(engine::di::Lifetime::Singleton).As<ISceneLoader>();
  builder.RegisterEntryPoint<LoadingManager>();
}

}  // namespace ragduel::loading
