/*
 * Creates instances through the asset system, waiting frame by frame, and gives them back while
 * keeping the contract's reference count. Construct must run first, since the other steps
 * dereference the asset system it stores. A finished instance goes to Adopt, and ReleaseObjects
 * later drops the asset itself once no references remain.
 */
#include "assets/AddressableInstantiateProvider.h"

#include "engine/core/Log.h"

namespace ragduel::assets {

void AddressableInstantiateProvider::Construct(engine::di::Resolver& objectResolver,
                                               engine::assets::AssetSystem& assetSystem) {
  _objectResolver = &objectResolver;
  _assetSystem = &assetSystem;
}

engine::Task<std::shared_ptr<void>> AddressableInstantiateProvider::InstantiateAsset(
    std::shared_ptr<Contract> contract, ProgressCallback progressCallback) {
  const std::string key = KeyOf(*contract);
  auto operation = contract->AssetReference().InstantiateAsync(*_assetSystem, contract->AssetContainer(), false);
  // Progress only while the operation runs: one that is done at once reports nothing.
  while (!operation->IsDone()) {
    // Reported once per frame before the wait; the loop ends without a final call, so callers
    // can't rely on seeing completion here.
    if (progressCallback) progressCallback(operation->PercentComplete());
    co_await engine::NextFrame();
  }
  engine::GameObject* object = operation->Instance();
  if (!object) co_return nullptr;  // failed (the asset system logged why): nothing exists to count
  co_return Adopt(contract, *object, key);
}

void AddressableInstantiateProvider::DestroyObject(engine::GameObject& object) {
  // ReleaseInstance returning false means the asset system did not release the object, so it is
  // destroyed directly.
  if (!_assetSystem->ReleaseInstance(object)) engine::Destroy(object);
}

bool AddressableInstantiateProvider::ReleaseObjects(Contract& contract,
                                                    std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (auto& each : objects) {
    // Lowered even for an object that is already gone, because its reference was still counted.
    contract.SetReferencesCount(contract.ReferencesCount() - 1);
    if (engine::GameObject* object = each.Get())
      DestroyObject(*object);
    else
      engine::Log::Error("assets", "Asset is Null. Memory leak.");
  }
  objects.clear();
  // With a count of 2 and two objects the count reaches 0 and the asset is released; with a count
  // of 3 it stops at 1, the asset stays loaded and the result is false.
  if (contract.ReferencesCount() == 0) {
    contract.AssetReference().ReleaseAsset(*_assetSystem);
    return true;
  }
  engine::Log::Error("assets", "Release asset failed.");
  return false;
}

}  // namespace ragduel::assets
