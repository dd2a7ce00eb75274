/*
 * Serves load requests by asset GUID. The first request for a key starts an operation and polls it
 * frame by frame; a request that finds an operation in the map waits on that one instead. Both
 * paths write the result into their own contract and then drop the operation if it failed.
 * Releasing clears the contract's object, the map entry and the asset reference, so the next
 * request for the key starts a load of its own.
 */
#include "assets/AddressableLoadProvider.h"

namespace ragduel::assets {

engine::Task<std::shared_ptr<void>> AddressableLoadProvider::ProvideAsset(
    std::shared_ptr<services::assets::IAssetsContract> assetsContract,
    services::assets::ProgressCallback progressCallback) {
  auto contract = std::dynamic_pointer_cast<Contract>(std::move(assetsContract));
  if (!contract) co_return nullptr;
  const std::string key = contract->AssetReference().AssetGUID();
  if (auto shared = _assetsOperationHandles.find(key); shared != _assetsOperationHandles.end()) {
    // A copy of the handle, because the map entry may be erased while this coroutine is suspended
    // on the next line.
    auto operation = shared->second;
    co_await engine::assets::WaitFor(operation);
    contract->SetAssetObject(contract->AssetFrom(*operation));
    ForgetFailed(*contract, operation);
    co_return contract->AssetObject();
  }
  if (contract->AssetObject()) co_return contract->AssetObject();
  auto operation = contract->AssetReference().LoadAssetAsync(*_assetSystem);
  // Stored before the first suspension, so a request for the same key that arrives during the load
  // joins this operation instead of starting a second one.
  _assetsOperationHandles[key] = operation;
  while (!operation->IsDone()) {
    // Only the request that started the load reports progress; one that joined it above does not
    // call its callback.
    if (progressCallback) progressCallback(operation->PercentComplete());
    co_await engine::NextFrame();
  }
  contract->SetAssetObject(contract->AssetFrom(*operation));
  ForgetFailed(*contract, operation);
  co_return contract->AssetObject();
}

void AddressableLoadProvider::ForgetFailed(Contract& contract, const engine::assets::AsyncOperationHandle& operation) {
  if (operation->Status() != engine::assets::AsyncOperationStatus::Failed) return;
  auto it = _assetsOperationHandles.find(operation->Address());
  // The entry goes only if it still holds this very operation: by the time a waiter resumes,
  // another request may have put a new load under the same address.
  if (it != _assetsOperationHandles.end() && it->second == operation) _assetsOperationHandles.erase(it);
  if (contract.AssetReference().OperationHandle() == operation) contract.AssetReference().ReleaseAsset(*_assetSystem);
}

void AddressableLoadProvider::ReleaseAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract) {
  auto contract = std::dynamic_pointer_cast<Contract>(std::move(assetsContract));
  if (!contract) return;
  contract->SetAssetObject(nullptr);
  _assetsOperationHandles.erase(contract->AssetReference().AssetGUID());
  contract->AssetReference().ReleaseAsset(*_assetSystem);
}

}  // namespace ragduel::assets
