/*
 * Leaves creating GameManager to the container: the builder is given only the type.
 */
#include "app/GameManagerInstaller.h"

#include "app/GameManager.h"
#include "engine/di/Container.h"

namespace ragduel::app {

void GameManagerInstaller::Install(engine::di::ContainerBuilder& builder) { builder.RegisterEntryPoint<GameManager>(); }

}  // namespace ragduel::app
