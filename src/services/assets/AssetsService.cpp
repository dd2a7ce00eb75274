/*
 * Routes asset requests and releases to the provider registered for the contract's class, with
 * both paths sharing one lookup.
 */
#include "services/assets/AssetsService.h"

#include <string>

#include "engine/core/Assert.h"

namespace ragduel::services::assets {

AssetsService::AssetsService(std::vector<std::shared_ptr<IAssetsProvider>> assetsProviders)
    : _providers(std::move(assetsProviders)) {
  for (const auto& provider : _providers) {
    RAGDUEL_ASSERT(provider, "null assets provider");
    const auto key = provider->AssetsContractType();
    const bool added = _assetsProviders.Add(key, provider.get());
    RAGDUEL_ASSERT(added, ("two assets providers for " + key.Name()).c_str());
  }
}

// The null check must come first because the table lookup dereferences the contract to learn its
// run-time class.
IAssetsProvider* AssetsService::GetAssetsProvider(const IAssetsContract* assetsContract) {
  if (!assetsContract) return nullptr;
  auto* found = _assetsProviders.Find(*assetsContract);
  return found ? *found : nullptr;
}

// Taking the contract by value keeps it alive in the coroutine while the provider's task is
// awaited. Without a matching provider the result is null, the same as for a null contract.
engine::Task<std::shared_ptr<void>> AssetsService::GetAsset(std::shared_ptr<IAssetsContract> assetsContract,
                                                            ProgressCallback progressCallback) {
  IAssetsProvider* provider = GetAssetsProvider(assetsContract.get());
  if (!provider) co_return nullptr;
  co_return co_await provider->ProvideAsset(std::move(assetsContract), std::move(progressCallback));
}

// The provider is looked up before the contract is moved away; a contract with no provider is
// ignored.
void AssetsService::RevokeAsset(std::shared_ptr<IAssetsContract> assetsContract) {
  if (IAssetsProvider* provider = GetAssetsProvider(assetsContract.get()))
    provider->ReleaseAsset(std::move(assetsContract));
}

}  // namespace ragduel::services::assets
