/*
 * Makes instances by cloning the template object a contract points to, and passes each clone to
 * the base class's Adopt for counting, injection and tracking. Construct must run before the first
 * request, because cloning goes through the asset system it stores.
 */
#include "assets/ObjectInstantiateProvider.h"

namespace ragduel::assets {

void ObjectInstantiateProvider::Construct(engine::di::Resolver& objectResolver,
                                          engine::assets::AssetSystem& assetSystem) {
  _objectResolver = &objectResolver;
  _assetSystem = &assetSystem;
}

std::string ObjectInstantiateProvider::KeyOf(Contract& contract) const {
  const engine::GameObject* original = contract.AssetObject();
  return original ? std::to_string(original->InstanceId()) : std::string();
}

engine::Task<std::shared_ptr<void>> ObjectInstantiateProvider::InstantiateAsset(std::shared_ptr<Contract> contract,
                                                                                ProgressCallback /*progressCallback*/) {
  engine::GameObject* original = contract->AssetObject();
  if (!original) co_return nullptr;
  // Taken from the template and not from the clone, so the clones of one template share a pool.
  const std::string key = KeyOf(*contract);
  engine::GameObject* clone = _assetSystem->CloneNow(*original, contract->AssetContainer());
  if (!clone) co_return nullptr;
  co_return Adopt(contract, *clone, key);
}

bool ObjectInstantiateProvider::ReleaseObjects(Contract& /*contract*/,
                                               std::vector<engine::Ref<engine::GameObject>>& objects) {
  // A reference whose object is already gone yields null and is skipped.
  for (auto& each : objects)
    if (engine::GameObject* object = each.Get()) engine::Destroy(*object);
  objects.clear();
  // True makes the base class erase the contract's entry, whose list is empty by now.
  return true;
}

}  // namespace ragduel::assets
