/*
 * Registers the assets service as a singleton behind its interface, leaving its construction from
 * the provider list to the container instead of building it here.
 */
#include "services/assets/AssetsServiceInstaller.h"

#include "engine/di/Container.h"
#include "services/assets/AssetsService.h"

namespace ragduel::services::assets {

void AssetsServiceInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<AssetsService>(engine::di::Lifetime::Singleton)
      .As<IAssetsService>()
      .WithConstructor<std::vector<std::shared_ptr<IAssetsProvider>>>();
}

}  // namespace ragduel::services::assets
