/*
 * Binds the config instance and the manager into the container builder, after asserting that the
 * config is set.
 */
#include "ui/UiManagerInstaller.h"

#include "engine/di/Container.h"
#include "ui/UiManager.h"

namespace ragduel::ui {

void UiManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_uiConfig, "UiManagerInstaller without a UiConfig");
  builder.RegisterInstance(_uiConfig);
  builder.RegisterEntryPoint<UiManager>();
}

}  // namespace ragduel::ui
