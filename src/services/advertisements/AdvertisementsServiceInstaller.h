#pragma once
#include <memory>
#include <vector>

#include "engine/di/IInstaller.h"
#include "engine/di/Injectable.h"
#include "services/advertisements/IAdvertisementsProvider.h"

namespace ragduel::services::advertisements {

// Makes one AdvertisementsService from the authored providers while installing (so the providers
// start their SDKs while the container is built) and registers it as IAdvertisementsService.
// Once the container is built, the game scope injects this installer, which injects each
// provider that takes collaborators (an Injectable).
class AdvertisementsServiceInstaller final : public engine::di::IInstaller,
                                             public engine::di::Injectable<AdvertisementsServiceInstaller> {
 public:
  explicit AdvertisementsServiceInstaller(std::vector<std::shared_ptr<IAdvertisementsProvider>> advertisementsProviders)
      : _advertisementsProviders(std::move(advertisementsProviders)) {}

  void Install(engine::di::ContainerBuilder& builder) override;
  void Construct(engine::di::Resolver& objectResolver);

 private:
  std::vector<std::shared_ptr<IAdvertisementsProvider>> _advertisementsProviders;
};

}  // namespace ragduel::services::advertisements
