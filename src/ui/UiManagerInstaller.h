#pragma once
// Registers the authored UiConfig (bound by its class) and UiManager as an entry point. Screens
// come through the asset manager: install after the AssetsManagerInstaller.
#include <memory>

#include "engine/di/IInstaller.h"
#include "ui/UiConfig.h"

namespace ragduel::ui {

class UiManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit UiManagerInstaller(std::shared_ptr<UiConfig> uiConfig) : _uiConfig(std::move(uiConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<UiConfig> _uiConfig;  // never null
};

}  // namespace ragduel::ui
