#pragma once
// AddressableInstantiateProvider: instances of catalogued templates (AddressableInstantiateContract),
// made by the asset system under the contract's container and injected through the container.
// The pool key is the template's address; the count is the contract's ReferencesCount.
#include "assets/InstantiateProvider.h"
#include "engine/assets/AssetSystem.h"

namespace ragduel::assets {

class AddressableInstantiateProvider final
    : public InstantiateProvider<services::assets::AddressableInstantiateContract> {
 public:
  using Contract = services::assets::AddressableInstantiateContract;

  void Construct(engine::di::Resolver& objectResolver, engine::assets::AssetSystem& assetSystem);

  engine::Task<std::shared_ptr<void>> InstantiateAsset(std::shared_ptr<Contract> contract,
                                                       ProgressCallback progressCallback) override;
  std::string KeyOf(Contract& contract) const override { return contract.AssetReference().AssetGUID(); }

 protected:
  int CountOf(const Contract& contract) const override { return contract.ReferencesCount(); }
  void SetCountOf(Contract& contract, int count) const override { contract.SetReferencesCount(count); }
  void DestroyObject(engine::GameObject& object) override;
  bool ReleaseObjects(Contract& contract, std::vector<engine::Ref<engine::GameObject>>& objects) override;

 private:
  engine::assets::AssetSystem* _assetSystem = nullptr;  // a platform instance; outlives this provider
};

}  // namespace ragduel::assets
