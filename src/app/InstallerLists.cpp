#include "app/InstallerLists.h"

#include <memory>

#include "app/GameManagerInstaller.h"

namespace ragduel::app {

Installers ServicesInstallers() {
  return {
      // DatabaseManagerInstaller, then DataManagerInstaller (src/persistence) go here: every manager
      // that owns saved state or finds scene objects receives them.
  };
}

Installers ManagersInstallers() {
  return {
      std::make_shared<GameManagerInstaller>(),
  };
}

}  // namespace ragduel::app
