/*
 * Brings the authored price handlers into the container in two steps: Install registers them while
 * it is being built, Construct injects them through the finished resolver.
 */
#include "economy/PurchaseManagerInstaller.h"

#include "economy/PurchasesManager.h"
#include "economy/detail/AuthoredHandlers.h"

namespace ragduel::economy {

void PurchaseManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  detail::RegisterHandlers(builder, _priceHandlers);
  builder.RegisterEntryPoint<PurchasesManager>();
}

void PurchaseManagerInstaller::Construct(engine::di::Resolver& objectResolver) {
  detail::InjectHandlers(objectResolver, _priceHandlers);
}

}  // namespace ragduel::economy
