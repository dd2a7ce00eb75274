#pragma once
// Registers the authored CustomizationConfig (bound by its class), then CustomizationManager as
// an entry point.
#include <memory>

#include "customization/CustomizationConfig.h"
#include "engine/di/IInstaller.h"

namespace ragduel::customization {

class CustomizationManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit CustomizationManagerInstaller(std::shared_ptr<const CustomizationConfig> customizationConfig)
      : _customizationConfig(std::move(customizationConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<const CustomizationConfig> _customizationConfig;  // never null
};

}  // namespace ragduel::customization
