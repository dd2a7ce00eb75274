/*
 * Puts the inventory into the container: the config is checked and registered as an instance, and
 * InventoryManager receives it through Construct.
 */
#include "economy/InventoryManagerInstaller.h"

#include "economy/InventoryManager.h"
#include "engine/di/Container.h"

namespace ragduel::economy {

void InventoryManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_inventoryConfig, "InventoryManagerInstaller without an InventoryConfig");
  builder.RegisterInstance(_inventoryConfig);
  builder.RegisterEntryPoint<InventoryManager>();
}

}  // namespace ragduel::economy
