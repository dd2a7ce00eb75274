/*
 * Puts the item catalogue into the container; the config is registered as an instance because the
 * ItemsManager constructor takes it as its argument.
 */
#include "economy/ItemsManagerInstaller.h"

#include "economy/ItemsManager.h"
#include "engine/di/Container.h"

namespace ragduel::economy {

void ItemsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_itemsConfig, "ItemsManagerInstaller without an ItemsConfig");
  builder.RegisterInstance(_itemsConfig);
  builder.RegisterEntryPoint<ItemsManager>().WithConstructor<std::shared_ptr<ItemsConfig>>();
}

}  // namespace ragduel::economy
