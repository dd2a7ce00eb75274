#pragma once
// ObjectInstantiateProvider: clones of directly referenced template objects
// (ObjectInstantiateContract), made at once under the contract's container and injected. The pool
// key is the template object's instance id in decimal; the count is the contract's ObjectsCount.
#include "assets/InstantiateProvider.h"
#include "engine/assets/AssetSystem.h"

namespace ragduel::assets {

class ObjectInstantiateProvider final : public InstantiateProvider<services::assets::ObjectInstantiateContract> {
 public:
  using Contract = services::assets::ObjectInstantiateContract;

  void Construct(engine::di::Resolver& objectResolver, engine::assets::AssetSystem& assetSystem);

  // Completes in the same frame; none when the template is gone or cannot be cloned.
  engine::Task<std::shared_ptr<void>> InstantiateAsset(std::shared_ptr<Contract> contract,
                                                       ProgressCallback progressCallback) override;
  std::string KeyOf(Contract& contract) const override;

 protected:
  int CountOf(const Contract& contract) const override { return contract.ObjectsCount(); }
  void SetCountOf(Contract& contract, int count) const override { contract.SetObjectsCount(count); }
  void DestroyObject(engine::GameObject& object) override { engine::Destroy(object); }
  bool ReleaseObjects(Contract& contract, std::vector<engine::Ref<engine::GameObject>>& objects) override;

 private:
  engine::assets::AssetSystem* _assetSystem = nullptr;  // a platform instance; outlives this provider
};

}  // namespace ragduel::assets
