#pragma once
// The authored installer lists of the game scope, fresh objects on each call.
#include "app/IInstaller.h"

namespace ragduel::app {

// Services: stand-alone modules and the game's shared infrastructure, installed first.
Installers ServicesInstallers();
// Managers, each after the managers it receives, so their Initialize() has run when it is used.
Installers ManagersInstallers();

}  // namespace ragduel::app
