#pragma once
// InstantiateProvider<TContract>: what the two instantiate providers share — the pool of released
// instances per template key, the non-poolable objects per contract, the release queue of
// contracts whose revocation waits for instances in use, and the give-back of instances.
//
// A poolable instance (its T is an IAssetInstance), as the provider sees it:
//   in use  --OnReleased, template not being revoked-->  pooled (inactive, in _assetsInstances[key])
//   in use  --OnReleased while its template is queued-->  destroyed
//   pooled  --GetAsset-->  in use (re-parented to the contract's container, active)
//   pooled  --ReleaseAsset of its contract-->  destroyed
// The contract's count is every instance that exists, in use or pooled. A revoked contract may be
// used again: the next request instantiates anew and the count grows from where it stands.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/Container.h"
#include "services/assets/Assets.h"

namespace ragduel::assets {

template <class TContract>
class InstantiateProvider : public services::assets::AssetsProvider<TContract> {
 public:
  using IAssetInstance = services::assets::IAssetInstance;
  using ProgressCallback = services::assets::ProgressCallback;

  ~InstantiateProvider() override;

  engine::Task<std::shared_ptr<void>> ProvideAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract,
                                                   ProgressCallback progressCallback) override;
  void ReleaseAsset(std::shared_ptr<services::assets::IAssetsContract> assetsContract) override;
  virtual void OnReleasedAssetInstanceHandler(IAssetInstance& assetInstance);
  // A pooled instance of the contract's template, else a new one.
  virtual engine::Task<std::shared_ptr<void>> GetAsset(std::shared_ptr<TContract> contract,
                                                       ProgressCallback progressCallback);
  virtual engine::Task<std::shared_ptr<void>> InstantiateAsset(std::shared_ptr<TContract> contract,
                                                               ProgressCallback progressCallback) = 0;

  // For tests and diagnostics.
  std::size_t PooledCount(const std::string& key) const;
  bool HasPool(const std::string& key) const { return _assetsInstances.contains(key); }
  bool IsQueued(const std::string& key) const { return _assetsContractsReleaseQueue.contains(key); }
  std::size_t TrackedObjects(const std::shared_ptr<TContract>& contract) const;

  // The pool key of a contract's template.
  virtual std::string KeyOf(TContract& contract) const = 0;

 protected:
  virtual int CountOf(const TContract& contract) const = 0;
  virtual void SetCountOf(TContract& contract, int count) const = 0;
  // Destroys one instance's object (pooled ones and those given back during a revocation).
  virtual void DestroyObject(engine::GameObject& object) = 0;
  // Revocation of a non-poolable contract: releases its tracked objects (and empties the list);
  // true when the contract's entry goes too.
  virtual bool ReleaseObjects(TContract& contract, std::vector<engine::Ref<engine::GameObject>>& objects) = 0;

  // After an instance was made: counts it, injects it, then keys and subscribes a poolable one or
  // tracks the object under the contract. Yields what the contract's T is on the object.
  std::shared_ptr<void> Adopt(const std::shared_ptr<TContract>& contract, engine::GameObject& object,
                              const std::string& key);
  void DestroyInstance(IAssetInstance& instance);

  engine::di::Resolver* _objectResolver = nullptr;  // the container; outlives this provider

 private:
  void Subscribe(const std::shared_ptr<IAssetInstance>& instance);
  void Unsubscribe(IAssetInstance& instance);

  // The pool: released, inactive instances of each template, oldest first.
  std::unordered_map<std::string, std::vector<std::shared_ptr<IAssetInstance>>> _assetsInstances;
  // Non-poolable instances per contract.
  std::map<std::shared_ptr<TContract>, std::vector<engine::Ref<engine::GameObject>>> _assetsObjects;
  // Contracts whose revocation waits for instances in use, per template key.
  std::unordered_map<std::string, std::vector<std::shared_ptr<TContract>>> _assetsContractsReleaseQueue;
  // Instances whose OnReleased this provider is subscribed to; the shared_ptr keeps the component's
  // memory (and so its event) alive until this provider lets go, so the destructor can unsubscribe.
  std::unordered_map<IAssetInstance*, std::shared_ptr<IAssetInstance>> _subscribed;
};

}  // namespace ragduel::assets
