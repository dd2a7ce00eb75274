#pragma once
// BootstrapController: in the first scene; before its first frame it asks for a single-mode load
// of the base scene (replacing every loaded scene) and neither waits for nor keeps the request.
// The reference is an address of the asset catalogue whose entry is a scene; an empty reference
// loads nothing, and one the catalogue does not know as a scene is logged (tag "app"). It needs
// nothing from the game scope.
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Component.h"

namespace ragduel::app {

class BootstrapController final : public engine::Component {
 public:
  // The catalogue is shared read-only data; without one the reference is taken as a scene name.
  explicit BootstrapController(std::string baseSceneAssetReference = {},
                               std::shared_ptr<const engine::assets::AssetCatalog> catalog = nullptr)
      : _baseSceneAssetReference(std::move(baseSceneAssetReference)), _catalog(std::move(catalog)) {}

 protected:
  void Start() override;

 private:
  std::string _baseSceneAssetReference;
  std::shared_ptr<const engine::assets::AssetCatalog> _catalog;
};

}  // namespace ragduel::app
