#pragma once
// Contracts served from the addressable asset system (engine/assets):
//   AddressableContract                   counts what was obtained through it (ReferencesCount)
//   AddressableInstantiateContract        instances of a template under AssetContainer
//   AddressableInstantiateContractT<T>    ... whose root carries a T; poolable when T is an IAssetInstance
//   AddressableLoadContract               one shared loaded asset (AssetObject)
//   AddressableLoadContractT<T>           ... of type T
// Authored: the asset reference (its address). AssetContainer is a scene transform, so code that
// owns the configuration sets it at run time (the UI manager its canvas, the effects their parent).
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/AssetReference.h"
#include "engine/json/ContentTypes.h"
#include "services/assets/ComponentReference.h"
#include "services/assets/IAssetInstance.h"
#include "services/assets/IAssetsContract.h"

namespace ragduel::services::assets {

class AddressableContract : public virtual IAssetsContract {
 public:
  int ReferencesCount() const { return _referencesCount; }
  // A negative count is stored as 0.
  void SetReferencesCount(int count) { _referencesCount = std::max(count, 0); }

  virtual engine::assets::AssetReference& AssetReference() = 0;

 private:
  int _referencesCount = 0;  // run-time only
};

class AddressableInstantiateContract : public AddressableContract {
 public:
  engine::Transform* AssetContainer() const { return _assetContainer.Get(); }
  void SetAssetContainer(engine::Transform* container) { _assetContainer = engine::Ref<engine::Transform>(container); }

  virtual bool IsPoolable() const { return false; }
  // What a new instance yields as the contract's T (its component, or the object itself), or null.
  virtual std::shared_ptr<void> AssetOf(engine::GameObject& object) const = 0;
  // The instance's T when that component is an IAssetInstance, else null.
  virtual std::shared_ptr<IAssetInstance> InstanceOf(engine::GameObject& object) const = 0;

 private:
  engine::Ref<engine::Transform> _assetContainer;  // authored: instances are made and pooled under it
};

template <class T>
class AddressableInstantiateContractT : public AddressableInstantiateContract, public IAssetsContractT<T> {
 public:
  AddressableInstantiateContractT() = default;
  explicit AddressableInstantiateContractT(ComponentReference<T> reference) : _assetReference(std::move(reference)) {}

  engine::assets::AssetReference& AssetReference() override { return _assetReference; }
  ComponentReference<T>& TypedReference() { return _assetReference; }
  bool IsPoolable() const override { return std::is_base_of_v<IAssetInstance, T>; }
  std::shared_ptr<void> AssetOf(engine::GameObject& object) const override {
    return ComponentReference<T>::ComponentOf(object);
  }
  std::shared_ptr<IAssetInstance> InstanceOf(engine::GameObject& object) const override {
    return detail::AsInstance(ComponentReference<T>::ComponentOf(object));
  }

 private:
  ComponentReference<T> _assetReference;  // authored
};

class AddressableLoadContract : public AddressableContract {
 public:
  const std::shared_ptr<void>& AssetObject() const { return _assetObject; }
  void SetAssetObject(std::shared_ptr<void> asset) { _assetObject = std::move(asset); }

  // The operation's asset as the contract's T, or null when it is none or not a T.
  virtual std::shared_ptr<void> AssetFrom(const engine::assets::AsyncOperation& operation) const = 0;

 private:
  std::shared_ptr<void> _assetObject;  // run-time only: the loaded asset, shared by every user
};

template <class T>
class AddressableLoadContractT : public AddressableLoadContract, public IAssetsContractT<T> {
 public:
  AddressableLoadContractT() = default;
  explicit AddressableLoadContractT(engine::assets::AssetReferenceT<T> reference)
      : _assetReference(std::move(reference)) {}

  engine::assets::AssetReference& AssetReference() override { return _assetReference; }
  engine::assets::AssetReferenceT<T>& TypedReference() { return _assetReference; }
  std::shared_ptr<void> AssetFrom(const engine::assets::AsyncOperation& operation) const override {
    return operation.AssetAs<T>();
  }
  // The loaded asset as a T (null while not loaded).
  std::shared_ptr<T> Asset() const { return std::static_pointer_cast<T>(AssetObject()); }

 private:
  engine::assets::AssetReferenceT<T> _assetReference;  // authored
};

// Registers the authored form of a load contract ({"_assetReference": "<address>"}) under `name`,
// so configurations can name it as a record.
template <class T>
bool RegisterLoadContract(std::string name) {
  return engine::json::ContentTypes::Register<AddressableLoadContractT<T>>(
      std::move(name), [](engine::json::ContentReader& r, AddressableLoadContractT<T>& contract) {
        r.Field("_assetReference", contract.TypedReference());
      });
}
template <class T>
bool RegisterInstantiateContract(std::string name) {
  return engine::json::ContentTypes::Register<AddressableInstantiateContractT<T>>(
      std::move(name), [](engine::json::ContentReader& r, AddressableInstantiateContractT<T>& contract) {
        r.Field("_assetReference", contract.TypedReference());
      });
}

}  // namespace ragduel::services::assets
