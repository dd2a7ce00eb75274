#pragma once
// IAssetInstance: an instantiated asset that can go back to its provider's pool. The user raises
// OnReleased (through Release()) when done with it; the provider deactivates and keeps it, or
// destroys it when its contract is being revoked. AssetInstance is the component form of it.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace ragduel::services::assets {

class IAssetInstance {
 public:
  virtual ~IAssetInstance() = default;

  virtual const std::string& AssetGUID() const = 0;
  virtual void SetAssetGUID(std::string guid) = 0;
  // The instance's scene object; none once it was destroyed.
  virtual engine::GameObject* AssetObject() = 0;

  // Argument: the instance itself.
  engine::Event<IAssetInstance&> OnReleased;
};

class AssetInstance : public engine::Component, public IAssetInstance {
 public:
  const std::string& AssetGUID() const override { return _assetGUID; }
  void SetAssetGUID(std::string guid) override { _assetGUID = std::move(guid); }
  engine::GameObject* AssetObject() override { return IsDestroyed() ? nullptr : &GetGameObject(); }

  // The user is done with this instance.
  void Release() { OnReleased.Invoke(*this); }

 private:
  std::string _assetGUID;  // the pool key its provider gave it
};

namespace detail {
template <class T>
std::shared_ptr<IAssetInstance> AsInstance(const std::shared_ptr<T>& asset) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (auto* instance = dynamic_cast<IAssetInstance*>(asset.get()))
      return std::shared_ptr<IAssetInstance>(asset, instance);
  }
  return nullptr;
}
}  // namespace detail

}  // namespace ragduel::services::assets
