/*
 * Does for reward handlers what the purchases installer does for price handlers: registration
 * during Install, injection in Construct, when a resolver exists to supply their collaborators.
 */
#include "economy/RewardsManagerInstaller.h"

#include "economy/RewardsManager.h"
#include "economy/detail/AuthoredHandlers.h"

namespace ragduel::economy {

void RewardsManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  detail::RegisterHandlers(builder, _rewardHandlers);
  builder.RegisterEntryPoint<RewardsManager>();
}

void RewardsManagerInstaller::Construct(engine::di::Resolver& objectResolver) {
  detail::InjectHandlers(objectResolver, _rewardHandlers);
}

}  // namespace ragduel::economy
