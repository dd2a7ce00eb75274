/*
 * Gives the container the authored level tables, then the manager whose Construct takes them, once
 * the config is asserted non-null.
 */
#include "levels/LevelsManagerInstaller.h"

#include "engine/di/Container.h"
#include "levels/LevelsManager.h"

namespace ragduel::levels {

void LevelsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_levelsConfig, "LevelsManagerInstaller without a LevelsConfig");
  builder.RegisterInstance(_levelsConfig);
  builder.RegisterEntryPoint<LevelsManager>();
}

}  // namespace ragduel::levels
