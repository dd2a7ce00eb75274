#pragma once
// BootstrapController: in the first scene; before its first frame it asks for a single-mode load
// of the base scene (replacing every loaded scene) and neither waits for nor keeps the request.
// The reference is a registered scene name until the asset catalogue names scenes by address; an
// empty reference loads nothing. It needs nothing from the game scope.
#include <string>

#include "engine/core/Component.h"

namespace ragduel::app {

class BootstrapController final : public engine::Component {
 public:
  explicit BootstrapController(std::string baseSceneAssetReference = {})
      : _baseSceneAssetReference(std::move(baseSceneAssetReference)) {}

 protected:
  void Start() override;

 private:
  std::string _baseSceneAssetReference;
};

}  // namespace ragduel::app
