#pragma once
// LoadingParameters: one scene of a scene group, as authored.
//   _assetReference  the scene's address in the asset catalogue ("scenes/duel")
//   _loadSceneMode   Single replaces every loaded scene; Additive adds to them
//   _isActive        the scene becomes the active scene once loaded
//   _isUnloadable    true: kept when its group is replaced; false: unloaded with its group
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/json/ContentReader.h"

namespace ragduel::levels {

class LoadingParameters {
 public:
  LoadingParameters() = default;
  LoadingParameters(std::string assetReference, engine::LoadSceneMode loadSceneMode, bool isActive, bool isUnloadable)
      : _assetReference(std::move(assetReference)),
        _loadSceneMode(loadSceneMode),
        _isActive(isActive),
        _isUnloadable(isUnloadable) {}

  const std::string& AssetReference() const { return _assetReference; }
  engine::LoadSceneMode LoadSceneMode() const { return _loadSceneMode; }
  bool IsActive() const { return _isActive; }
  bool IsUnloadable() const { return _isUnloadable; }

  static void ReadContent(engine::json::ContentReader& r, LoadingParameters& parameters);

 private:
  std::string _assetReference;
  engine::LoadSceneMode _loadSceneMode = engine::LoadSceneMode::Single;
  bool _isActive = false;
  bool _isUnloadable = false;
};

[[maybe_unused]] inline const bool LoadingParametersRegistered =
    engine::json::ContentTypes::Register<LoadingParameters>("LoadingParameters", &LoadingParameters::ReadContent);

}  // namespace ragduel::levels
