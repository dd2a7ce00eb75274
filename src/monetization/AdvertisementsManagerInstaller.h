#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::monetization {

// Registers AdvertisementsManager as one shared instance, requested as itself.
class AdvertisementsManagerInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::monetization
