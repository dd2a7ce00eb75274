/*
 * Puts the equipment config and the manager that uses it into the dependency container.
 */
#include "equipment/EquipmentsManagerInstaller.h"

#include "engine/di/Container.h"
#include "equipment/EquipmentsManager.h"

namespace ragduel::equipment {

void EquipmentsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_equipmentsConfig, "EquipmentsManagerInstaller without an EquipmentsConfig");
  // The cast only removes const; ownership stays shared with the installer.
  builder.RegisterInstance(std::const_pointer_cast<EquipmentsConfig>(_equipmentsConfig));
  builder.RegisterEntryPoint<EquipmentsManager>();
}

}  // namespace ragduel::equipment
