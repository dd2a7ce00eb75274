/*
 * Runs the shared life of instantiated assets for both instantiate contracts. ProvideAsset sends a
 * poolable contract through the pool first and any other straight to InstantiateAsset of the
 * derived class, and Adopt is where a newly made object is counted and tracked. Instances come
 * back through their OnReleased event, whose handler pools them or, when a revocation waits on
 * their key, destroys them. The contract's count ties these steps together: it tells when a
 * revocation is finished, so it must change whenever a poolable instance appears or is destroyed.
 */
#include "assets/InstantiateProvider.h"

#include <algorithm>

namespace ragduel::assets {

using services::assets::AddressableInstantiateContract;
using services::assets::IAssetsContract;
using services::assets::ObjectInstantiateContract;

// The instances can outlive this provider, so its handler is taken off each one here. The loop
// does not call Unsubscribe, because that erases from the map being walked.
template <class TContract>
InstantiateProvider<TContract>::~InstantiateProvider() {
  for (auto& [raw, instance] : _subscribed)
    instance->OnReleased.Unsubscribe(this, &InstantiateProvider::OnReleasedAssetInstanceHandler);
}

template <class TContract>
engine::Task<std::shared_ptr<void>> InstantiateProvider<TContract>::ProvideAsset(
    std::shared_ptr<IAssetsContract> assetsContract, ProgressCallback progressCallback) {
  auto contract = std::dynamic_pointer_cast<TContract>(std::move(assetsContract));
  if (!contract) co_return nullptr;
  if (contract->IsPoolable()) co_return co_await GetAsset(std::move(contract), std::move(progressCallback));
  co_return co_await InstantiateAsset(std::move(contract), std::move(progressCallback));
}

template <class TContract>
engine::Task<std::shared_ptr<void>> InstantiateProvider<TContract>::GetAsset(std::shared_ptr<TContract> contract,
                                                                             ProgressCallback progressCallback) {
  const std::string key = KeyOf(*contract);
  // Creates the pool entry on the first request for a key. The release handler and ReleaseAsset
  // return early for a key without one, so this must happen before an instance is handed out.
  auto& pool = _assetsInstances[key];
  while (!pool.empty()) {
    auto instance = pool.front();
    pool.erase(pool.begin());
    engine::GameObject* object = instance->AssetObject();
    if (!object) {
      // Destroyed by someone else while pooled: it no longer exists, so it is no longer counted.
      SetCountOf(*contract, CountOf(*contract) - 1);
      continue;
    }
    // Pooling took the subscription away, so without this the next release of the instance would
    // go unnoticed.
    Subscribe(instance);
    object->GetTransform().SetParent(contract->AssetContainer(), true);
    object->SetActive(true);
    co_return contract->AssetOf(*object);
  }
  co_return co_await InstantiateAsset(std::move(contract), std::move(progressCallback));
}

template <class TContract>
std::shared_ptr<void> InstantiateProvider<TContract>::Adopt(const std::shared_ptr<TContract>& contract,
                                                            engine::GameObject& object, const std::string& key) {
  SetCountOf(*contract, CountOf(*contract) + 1);
  if (_objectResolver) _objectResolver->Inject(object);
  if (auto instance = contract->InstanceOf(object)) {
    // The stored GUID is the pool key; the release handler reads it to find the pool the instance
    // belongs to.
    instance->SetAssetGUID(key);
    Subscribe(instance);
  } else {
    // With no instance there is no OnReleased to wait for, so the object stays listed under its
    // contract until that is revoked.
    _assetsObjects[contract].emplace_back(&object);
  }
  return contract->AssetOf(object);
}

template <class TContract>
void InstantiateProvider<TContract>::OnReleasedAssetInstanceHandler(IAssetInstance& assetInstance) {
  const std::string key = assetInstance.AssetGUID();
  auto pool = _assetsInstances.find(key);
  if (pool == _assetsInstances.end()) return;
  // A queued contract still waits for instances of this key, so this one is destroyed and counted
  // off the contract at the front. Example: of three instances one is pooled; revoking destroys
  // that one and leaves the count at 2, the first give-back makes it 1 and returns, the second
  // makes it 0 and takes the contract off the queue.
  if (auto queued = _assetsContractsReleaseQueue.find(key); queued != _assetsContractsReleaseQueue.end()) {
    auto& contracts = queued->second;
    auto contract = contracts.front();
    SetCountOf(*contract, CountOf(*contract) - 1);
    DestroyInstance(assetInstance);
    if (CountOf(*contract) > 0) return;
    contracts.erase(contracts.begin());
    // The entry must go with its last contract: an empty list left behind would still read as
    // queued, and front() above would have nothing to return.
    if (contracts.empty()) _assetsContractsReleaseQueue.erase(queued);
    return;
  }
  auto& list = pool->second;
  // An instance that is already pooled is ignored, so a second release cannot put it in the list
  // twice and hand it to two requests.
  if (std::any_of(list.begin(), list.end(), [&](const auto& each) { return each.get() == &assetInstance; })) return;
  auto subscribed = _subscribed.find(&assetInstance);
  if (subscribed == _subscribed.end()) return;  // not one this provider handed out
  // This copy is taken before Unsubscribe erases the map's own, so the instance stays owned on its
  // way into the pool.
  auto instance = subscribed->second;
  Unsubscribe(assetInstance);
  if (engine::GameObject* object = assetInstance.AssetObject()) object->SetActive(false);
  list.push_back(std::move(instance));
}

template <class TContract>
void InstantiateProvider<TContract>::ReleaseAsset(std::shared_ptr<IAssetsContract> assetsContract) {
  auto contract = std::dynamic_pointer_cast<TContract>(std::move(assetsContract));
  if (!contract) return;
  if (!contract->IsPoolable()) {
    auto tracked = _assetsObjects.find(contract);
    if (tracked == _assetsObjects.end()) return;
    if (ReleaseObjects(*contract, tracked->second)) _assetsObjects.erase(tracked);
    return;
  }
  const std::string key = KeyOf(*contract);
  auto pool = _assetsInstances.find(key);
  if (pool == _assetsInstances.end()) return;
  // The count on entry limits the loop because contracts with the same key share one pool: with a
  // count of 2 and five instances pooled, two are destroyed and three stay.
  const int inUseAndPooled = CountOf(*contract);
  auto& list = pool->second;
  for (int destroyed = 0; destroyed < inUseAndPooled && !list.empty(); ++destroyed) {
    auto instance = list.front();
    list.erase(list.begin());
    SetCountOf(*contract, CountOf(*contract) - 1);
    DestroyInstance(*instance);
  }
  // What is still counted was not in the pool, so the contract is queued and the release handler
  // finishes the revocation.
  if (CountOf(*contract) == 0) return;
  // A contract revoked again while still queued is already waiting: queuing it twice would leave a
  // stale entry that destroys every later give-back of the template.
  auto& queue = _assetsContractsReleaseQueue[key];
  if (std::find(queue.begin(), queue.end(), contract) == queue.end()) queue.push_back(contract);
}

template <class TContract>
void InstantiateProvider<TContract>::DestroyInstance(IAssetInstance& instance) {
  // Done first, so an OnReleased raised while the object is torn down no longer reaches this
  // provider.
  Unsubscribe(instance);
  if (engine::GameObject* object = instance.AssetObject()) DestroyObject(*object);
}

template <class TContract>
void InstantiateProvider<TContract>::Subscribe(const std::shared_ptr<IAssetInstance>& instance) {
  // The emplace fails for an instance already in the map, which keeps one release from running the
  // handler twice.
  if (!_subscribed.emplace(instance.get(), instance).second) return;
  instance->OnReleased.Subscribe(this, &InstantiateProvider::OnReleasedAssetInstanceHandler);
}

template <class TContract>
void InstantiateProvider<TContract>::Unsubscribe(IAssetInstance& instance) {
  auto it = _subscribed.find(&instance);
  if (it == _subscribed.end()) return;
  instance.OnReleased.Unsubscribe(this, &InstantiateProvider::OnReleasedAssetInstanceHandler);
  _subscribed.erase(it);
}

template <class TContract>
std::size_t InstantiateProvider<TContract>::PooledCount(const std::string& key) const {
  // Uses find and not the index operator, so asking about an unknown key gives 0 and creates no
  // pool.
  auto it = _assetsInstances.find(key);
  return it == _assetsInstances.end() ? 0 : it->second.size();
}

template <class TContract>
std::size_t InstantiateProvider<TContract>::TrackedObjects(const std::shared_ptr<TContract>& contract) const {
  auto it = _assetsObjects.find(contract);
  return it == _assetsObjects.end() ? 0 : it->second.size();
}

// The member bodies are in this source file, so each contract type used elsewhere needs its
// instantiation here; leaving one out shows up as a link error.
template class InstantiateProvider<AddressableInstantiateContract>;
template class InstantiateProvider<ObjectInstantiateContract>;

}  // namespace ragduel::assets
