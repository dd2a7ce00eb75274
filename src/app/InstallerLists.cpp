#include "app/InstallerLists.h"

#include <memory>

#include "app/GameManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManagerInstaller.h"

namespace ragduel::app {

Installers ServicesInstallers() {
  return {
      // Every manager that owns saved state receives the database; those that find scene objects
      // receive the data registry.
      std::make_shared<persistence::DatabaseManagerInstaller>(),
      std::make_shared<persistence::DataManagerInstaller>(),
  };
}

Installers ManagersInstallers() {
  return {
      std::make_shared<GameManagerInstaller>(),
  };
}

}  // namespace ragduel::app
