#pragma once
// Registers each authored price handler as IPriceHandler (in list order), then PurchasesManager as
// an entry point. Once the scope is built, the game scope injects this installer, which hands
// each handler its collaborators (ItemPriceHandler: the inventory). Install after the inventory.
#include <memory>
#include <vector>

#include "engine/di/IInstaller.h"
#include "engine/di/Injectable.h"
#include "services/purchases/IPriceHandler.h"

namespace ragduel::economy {

class PurchaseManagerInstaller final : public engine::di::IInstaller,
                                       public engine::di::Injectable<PurchaseManagerInstaller> {
 public:
  explicit PurchaseManagerInstaller(std::vector<std::shared_ptr<services::purchases::IPriceHandler>> priceHandlers)
      : _priceHandlers(std::move(priceHandlers)) {}

  void Install(engine::di::ContainerBuilder& builder) override;
  void Construct(engine::di::Resolver& objectResolver);

 private:
  std::vector<std::shared_ptr<services::purchases::IPriceHandler>> _priceHandlers;
};

}  // namespace ragduel::economy
