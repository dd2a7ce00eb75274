#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::monetization {

// Registers AnalyticsManager as one shared instance, requested as itself.
class AnalyticsManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::monetization
