/*
 * Puts the authored customization config and the manager that runs as an entry point into a
 * container being built.
 */
#include "customization/CustomizationManagerInstaller.h"

#include "customization/CustomizationManager.h"
#include "engine/di/Container.h"

namespace ragduel::customization {

void CustomizationManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_customizationConfig, "CustomizationManagerInstaller without a CustomizationConfig");
  // The cast drops const without copying, so the container is given the object this installer
  // holds.
  builder.RegisterInstance(std::const_pointer_cast<CustomizationConfig>(_customizationConfig));
  builder.RegisterEntryPoint<CustomizationManager>();
}

}  // namespace ragduel::customization
