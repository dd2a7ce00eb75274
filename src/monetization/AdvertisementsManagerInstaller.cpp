/*
 * Registers the advertisements manager with the container builder under a singleton lifetime, so
 * that its users share one instance.
 */
#include "monetization/AdvertisementsManagerInstaller.h"

#include "engine/di/Container.h"
#include "monetization/AdvertisementsManager.h"

namespace ragduel::monetization {

void AdvertisementsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<AdvertisementsManager>(engine::di::Lifetime::Singleton);
}

}  // namespace ragduel::monetization
