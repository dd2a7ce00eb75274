#pragma once
// AssetsManager: the game's door to the asset service. Every GetAsset of an instantiate contract
// is balanced by the instance giving itself back (poolable ones) or by RevokeAsset of the contract;
// RevokeAsset of a load contract unloads the shared asset for every user of it.
#include <memory>

#include "services/assets/Assets.h"

namespace ragduel::assets {

class AssetsManager {
 public:
  void Construct(services::assets::IAssetsService& assetsService) { _assetsService = &assetsService; }

  // None for an empty contract, one no provider serves, or a failed load.
  template <class T>
  engine::Task<std::shared_ptr<T>> GetAsset(std::shared_ptr<services::assets::IAssetsContractT<T>> assetsContract) {
    return _assetsService->GetAsset<T>(std::move(assetsContract), {});
  }
  void RevokeAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract) {
    _assetsService->RevokeAsset(std::move(assetsContract));
  }

 private:
  services::assets::IAssetsService* _assetsService = nullptr;  // a shared instance of the container
};

}  // namespace ragduel::assets
