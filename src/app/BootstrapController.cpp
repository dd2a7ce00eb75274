#include "app/BootstrapController.h"

#include "engine/core/Application.h"

namespace ragduel::app {

void BootstrapController::Start() {
  if (_baseSceneAssetReference.empty()) return;
  // A single load makes the new scene the active one.
  engine::Application::Current().Scenes().LoadSceneAsync(_baseSceneAssetReference, engine::LoadSceneMode::Single);
}

}  // namespace ragduel::app
