/*
 * Binds the configuration instance and registers the manager that is constructed with it, after
 * asserting that the configuration exists.
 */
#include "vfx/VfxManagerInstaller.h"

#include "engine/di/Container.h"
#include "vfx/VfxManager.h"

namespace ragduel::vfx {

void VfxManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_vfxConfig, "VfxManagerInstaller without a VfxConfig");
  builder.RegisterInstance(_vfxConfig);
  builder.RegisterEntryPoint<VfxManager>();
}

}  // namespace ragduel::vfx
