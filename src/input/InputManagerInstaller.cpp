/*
 * Running this installer on a container builder adds the finger input manager to its entry points.
 */
#include "input/InputManagerInstaller.h"

#include "engine/di/Container.h"
#include "input/InputManager.h"

namespace ragduel::input {

void InputManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.RegisterEntryPoint<InputManager>();
}

}  // namespace ragduel::input
