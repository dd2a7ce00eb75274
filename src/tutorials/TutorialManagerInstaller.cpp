/*
 * Puts the authored tutorial data into the container being built, next to the manager that takes
 * it in its Construct.
 */
#include "tutorials/TutorialManagerInstaller.h"

#include "engine/di/Container.h"
#include "tutorials/TutorialManager.h"

namespace ragduel::tutorials {

void TutorialManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_tutorialConfig, "TutorialManagerInstaller without a TutorialConfig");
  // The const is dropped for the registration only; TutorialManager receives the configuration as
  // const again.
  builder.RegisterInstance(std::const_pointer_cast<TutorialConfig>(_tutorialConfig));
  builder.RegisterEntryPoint<TutorialManager>();
}

}  // namespace ragduel::tutorials
