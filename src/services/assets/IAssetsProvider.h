#pragma once
// IAssetsProvider: obtains and releases the assets of one contract class and its subclasses.
// ProvideAsset yields a pointer to the contract's T as shared_ptr<void> (null for none); the
// service's GetAsset<T> is the typed door. AssetsProvider<TContract> fixes the contract class.
#include <memory>

#include "engine/core/ClassTable.h"
#include "engine/core/Task.h"
#include "services/assets/IAssetsContract.h"

namespace ragduel::services::assets {

class IAssetsProvider {
 public:
  virtual ~IAssetsProvider() = default;

  virtual engine::ClassKey<IAssetsContract> AssetsContractType() const = 0;
  virtual engine::Task<std::shared_ptr<void>> ProvideAsset(std::shared_ptr<IAssetsContract> assetsContract,
                                                           ProgressCallback progressCallback) = 0;
  virtual void ReleaseAsset(std::shared_ptr<IAssetsContract> assetsContract) = 0;
};

template <class TContract>
class AssetsProvider : public IAssetsProvider {
 public:
  engine::ClassKey<IAssetsContract> AssetsContractType() const override {
    return engine::ClassKey<IAssetsContract>::Of<TContract>();
  }
};

}  // namespace ragduel::services::assets
