/*
 * Binds the purchases service into the container as a singleton whose constructor takes the vector
 * of price handlers, so this module names no concrete handler.
 */
#include "services/purchases/PurchasesServiceInstaller.h"

#include "engine/di/Container.h"
#include "services/purchases/PurchasesService.h"

namespace ragduel::services::purchases {

void PurchasesServiceInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.Register<PurchasesService>(engine::di::Lifetime::Singleton)
      .As<IPurchasesService>()
      .WithConstructor<std::vector<std::shared_ptr<IPriceHandler>>>();
}

}  // namespace ragduel::services::purchases
