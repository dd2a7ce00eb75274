#pragma once
// AssetReference: names one catalogued asset by its address (the "asset GUID"), as configurations
// author it ("_assetReference": "sounds/hit_metal_1"). It remembers the handle of its own load, so
// ReleaseAsset gives back exactly what LoadAssetAsync took. AssetReferenceT<T> is the same name,
// restricted to assets of type T.
#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/json/ContentReader.h"

namespace ragduel::engine::assets {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : _guid(std::move(guid)) {}
  virtual ~AssetReference() = default;

  const std::string& AssetGUID() const { return _guid; }
  // False for an empty reference: nothing to load.
  bool RuntimeKeyIsValid() const { return !_guid.empty(); }

  // Starts a load, or hands back the one already taken (a reference holds one load at a time).
  AsyncOperationHandle LoadAssetAsync(AssetSystem& assets) {
    if (!_operation || _operation->IsReleased()) _operation = assets.LoadAssetAsync(_guid);
    return _operation;
  }
  const AsyncOperationHandle& OperationHandle() const { return _operation; }
  // Gives back this reference's load; nothing when it holds none.
  void ReleaseAsset(AssetSystem& assets) {
    if (_operation) assets.Release(std::exchange(_operation, nullptr));
  }

  AsyncOperationHandle InstantiateAsync(AssetSystem& assets, Transform* parent, bool instantiateInWorldSpace = false) {
    return assets.InstantiateAsync(_guid, parent, instantiateInWorldSpace);
  }
  bool ReleaseInstance(AssetSystem& assets, GameObject& instance) { return assets.ReleaseInstance(instance); }

 private:
  std::string _guid;
  AsyncOperationHandle _operation;
};

template <class T>
class AssetReferenceT : public AssetReference {
 public:
  using AssetReference::AssetReference;
  using AssetType = T;
};

}  // namespace ragduel::engine::assets

namespace ragduel::engine::json {
// Authored as the address text.
template <class R>
requires std::is_base_of_v<assets::AssetReference, R>
struct ContentValue<R> {
  static void Read(ContentReader& r, R& out) {
    if (!r.Node().is_string()) return r.Expected("an asset address (a string)");
    out = R(r.Node().template get<std::string>());
  }
};
}  // namespace ragduel::engine::json
