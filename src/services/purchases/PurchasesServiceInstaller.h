#pragma once
#include "engine/di/IInstaller.h"

namespace ragduel::services::purchases {

// Registers PurchasesService as one shared instance, requested as itself or as IPurchasesService,
// made with every IPriceHandler registration in registration order.
class PurchasesServiceInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::services::purchases
