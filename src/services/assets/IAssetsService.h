#pragma once
// IAssetsService: hands a contract to the provider of its class. GetAsset<T> is the typed door.
#include <memory>

#include "engine/core/Task.h"
#include "services/assets/IAssetsContract.h"

namespace ragduel::services::assets {

class IAssetsService {
 public:
  virtual ~IAssetsService() = default;

  // None for an empty contract or one no provider serves.
  virtual engine::Task<std::shared_ptr<void>> GetAsset(std::shared_ptr<IAssetsContract> assetsContract,
                                                       ProgressCallback progressCallback) = 0;
  virtual void RevokeAsset(std::shared_ptr<IAssetsContract> assetsContract) = 0;

  template <class T>
  engine::Task<std::shared_ptr<T>> GetAsset(std::shared_ptr<IAssetsContractT<T>> assetsContract,
                                            ProgressCallback progressCallback = {}) {
    auto asset = co_await GetAsset(std::static_pointer_cast<IAssetsContract>(std::move(assetsContract)),
                                   std::move(progressCallback));
    co_return std::static_pointer_cast<T>(std::move(asset));
  }
};

}  // namespace ragduel::services::assets
