/*
 * Registers the analytics manager with the container builder under a singleton lifetime, so that
 * its users share one instance.
 */
#include "monetization/AnalyticsManagerInstaller.h"

#include "engine/di/Container.h"
#include "monetization/AnalyticsManager.h"

namespace ragduel::monetization {

void AnalyticsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<AnalyticsManager>(engine::di::Lifetime::Singleton);
}

}  // namespace ragduel::monetization
