#pragma once
// AddressableLoadProvider: loaded assets (AddressableLoadContract), one load per address shared by
// every request, kept in the contract until it is revoked. Revoking unloads the asset for every
// user of the contract; the next request loads it again.
#include <string>
#include <unordered_map>

#include "engine/assets/AssetSystem.h"
#include "services/assets/Assets.h"

namespace ragduel::assets {

class AddressableLoadProvider final
    : public services::assets::AssetsProvider<services::assets::AddressableLoadContract> {
 public:
  using Contract = services::assets::AddressableLoadContract;

  void Construct(engine::assets::AssetSystem& assetSystem) { _assetSystem = &assetSystem; }

  engine::Task<std::shared_ptr<void>> ProvideAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract,
                                                   services::assets::ProgressCallback progressCallback) override;
  void ReleaseAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract) override;

  bool IsLoading(const std::string& key) const { return _assetsOperationHandles.contains(key); }

 private:
  // A failed load is forgotten, so the next request tries again instead of sharing the failure.
  void ForgetFailed(Contract& contract, const engine::assets::AsyncOperationHandle& operation);

  engine::assets::AssetSystem* _assetSystem = nullptr;  // a platform instance; outlives this provider
  // One load operation per address, kept while the asset is loading or loaded.
  std::unordered_map<std::string, engine::assets::AsyncOperationHandle> _assetsOperationHandles;
};

}  // namespace ragduel::assets
