/*
 * Adds the progression manager to the container as an entry point, with no further settings.
 */
#include "levels/ProgressionManagerInstaller.h"

#include "engine/di/Container.h"
#include "levels/ProgressionManager.h"

namespace ragduel::levels {

void ProgressionManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.RegisterEntryPoint<ProgressionManager>();
}

}  // namespace ragduel::levels
