/*
 * Turns the configured reference into a scene name, through the catalogue when there is one, and
 * queues the load.
 */
#include "app/BootstrapController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ragduel::app {

void BootstrapController::Start() {
  if (_baseSceneAssetReference.empty()) return;
  std::string scene = _baseSceneAssetReference;
  if (_catalog) {
    const engine::assets::CatalogEntry* entry = _catalog->Find(_baseSceneAssetReference);
    // An entry of another kind is refused like an unknown address, so entry->scene is read only
    // from scene entries.
    if (!entry || entry->kind != engine::assets::AssetKind::Scene) {
      engine::Log::Error("app", _catalog->File() + ": \"" + _baseSceneAssetReference + "\" is not a catalogued scene");
      return;
    }
    scene = entry->scene;
  }
  // A single load makes the new scene the active one.
  engine::Application::Current().Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
}

}  // namespace ragduel::app
