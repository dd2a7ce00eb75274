/*
 * Binds DatabaseManager to its constructor that takes the data directory, so the container can
 * supply that argument.
 */
#include "persistence/DatabaseManagerInstaller.h"

#include "engine/di/Container.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::persistence {

void DatabaseManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<DatabaseManager>(engine::di::Lifetime::Singleton).WithConstructor<const engine::DataDirectory&>();
}

}  // namespace ragduel::persistence
