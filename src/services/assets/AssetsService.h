#pragma once
// AssetsService: finds the provider of a contract's run-time class — the class itself, else the
// first provider (in the order given) whose class is a base of it, remembered for the class — and
// hands the contract over. One provider per contract class.
#include <memory>
#include <vector>

#include "engine/core/ClassTable.h"
#include "services/assets/IAssetsProvider.h"
#include "services/assets/IAssetsService.h"

namespace ragduel::services::assets {

class AssetsService final : public IAssetsService {
 public:
  // Provider lists are composed in code: a null provider or two for one class assert.
  explicit AssetsService(std::vector<std::shared_ptr<IAssetsProvider>> assetsProviders);

  using IAssetsService::GetAsset;
  engine::Task<std::shared_ptr<void>> GetAsset(std::shared_ptr<IAssetsContract> assetsContract,
                                               ProgressCallback progressCallback) override;
  void RevokeAsset(std::shared_ptr<IAssetsContract> assetsContract) override;

  // The provider for the contract's run-time class, or null (also for a null contract).
  IAssetsProvider* GetAssetsProvider(const IAssetsContract* assetsContract);
  // Contract classes the dictionary holds: the providers' plus those cached by lookups.
  std::size_t ProviderEntryCount() const { return _assetsProviders.EntryCount(); }

 private:
  std::vector<std::shared_ptr<IAssetsProvider>> _providers;  // keeps them alive; the table borrows
  engine::ClassTable<IAssetsContract, IAssetsProvider*> _assetsProviders;
};

}  // namespace ragduel::services::assets
