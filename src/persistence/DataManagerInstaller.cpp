/*
 * Registers the DataManager as a singleton, so providers and consumers share the same registry.
 */
#include "persistence/DataManagerInstaller.h"

#include "engine/di/Container.h"
#include "persistence/DataManager.h"

namespace ragduel::persistence {

void DataManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<DataManager>(engine::di::Lifetime::Singleton);
}

}  // namespace ragduel::persistence
