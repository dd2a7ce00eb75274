#pragma once
// Contracts whose template is a scene object referenced directly (not by address):
//   ObjectInstantiateContract        clones under AssetContainer, counted by ObjectsCount
//   ObjectInstantiateContractT<T>    ... of a template T (an object or a component on one); poolable
//                                    when T is an IAssetInstance
// A clone is a fresh build of the template as authored: the template must be an object the asset
// system built (a prototype loaded from the catalogue, or an instance of one).
#include <algorithm>
#include <memory>
#include <type_traits>

#include "services/assets/ComponentReference.h"
#include "services/assets/IAssetInstance.h"
#include "services/assets/IAssetsContract.h"

namespace ragduel::services::assets {

class ObjectInstantiateContract : public virtual IAssetsContract {
 public:
  engine::Transform* AssetContainer() const { return _assetContainer.Get(); }
  void SetAssetContainer(engine::Transform* container) { _assetContainer = engine::Ref<engine::Transform>(container); }
  int ObjectsCount() const { return _objectsCount; }
  // A negative count is stored as 0.
  void SetObjectsCount(int count) { _objectsCount = std::max(count, 0); }

  // The template's scene object; none once it was destroyed.
  virtual engine::GameObject* AssetObject() const = 0;
  virtual bool IsPoolable() const { return false; }
  virtual std::shared_ptr<void> AssetOf(engine::GameObject& clone) const = 0;
  virtual std::shared_ptr<IAssetInstance> InstanceOf(engine::GameObject& clone) const = 0;

 private:
  engine::Ref<engine::Transform> _assetContainer;  // authored
  int _objectsCount = 0;                           // run-time only
};

template <class T>
class ObjectInstantiateContractT : public ObjectInstantiateContract, public IAssetsContractT<T> {
 public:
  ObjectInstantiateContractT() = default;
  explicit ObjectInstantiateContractT(T* assetObject) : _assetObject(assetObject) {}

  engine::GameObject* AssetObject() const override {
    T* object = _assetObject.Get();
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return object;
    else
      return object ? &object->GetGameObject() : nullptr;
  }
  bool IsPoolable() const override { return std::is_base_of_v<IAssetInstance, T>; }
  std::shared_ptr<void> AssetOf(engine::GameObject& clone) const override {
    return ComponentReference<T>::ComponentOf(clone);
  }
  std::shared_ptr<IAssetInstance> InstanceOf(engine::GameObject& clone) const override {
    return detail::AsInstance(ComponentReference<T>::ComponentOf(clone));
  }

 private:
  engine::Ref<T> _assetObject;  // authored: the template
};

}  // namespace ragduel::services::assets
