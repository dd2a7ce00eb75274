/*
 * Builds the ad service during installation and later injects the same provider objects that the
 * service holds.
 */
#include "services/advertisements/AdvertisementsServiceInstaller.h"

#include "engine/di/Container.h"
#include "services/advertisements/AdvertisementsService.h"

namespace ragduel::services::advertisements {

void AdvertisementsServiceInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.RegisterInstance(std::make_shared<AdvertisementsService>(_advertisementsProviders))
      .As<IAdvertisementsService>();
}

// Runs after the service has already initialized the providers, so their Initialize cannot rely on
// collaborators injected here.
void AdvertisementsServiceInstaller::Construct(engine::di::Resolver& objectResolver) {
  for (const auto& provider : _advertisementsProviders)
    if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(provider.get())) objectResolver.Inject(*injectable);
}

}  // namespace ragduel::services::advertisements
