/*
 * Builds the UI object tree that outlives scene loads. The root is created inactive, the layers
 * and their components are added, and only then is the whole tree injected and activated. During
 * injection the assets layer hands its own transform to the UI config.
 */
#include "ui/PersistentUi.h"

#include "engine/core/Application.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "ui/UiConfig.h"
#include "ui/UiContainer.h"
#include "ui/UiManager.h"

template class ragduel::engine::di::Injectable<ragduel::ui::UiAssetsRoot>;

namespace ragduel::ui {

namespace {

// A child that covers its parent's rect.
engine::GameObject& Layer(engine::Scene& scene, const char* name, engine::Transform& parent) {
  engine::GameObject& object = scene.CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<engine::uikit::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors at the parent's corners, the size delta is added to the parent's size, so
  // zero keeps both equal.
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

}  // namespace

void UiAssetsRoot::Construct(std::shared_ptr<UiConfig> uiConfig) {
  if (uiConfig) uiConfig->SetAssetsContainer(&GetTransform());
}

engine::GameObject& BuildPersistentUi(engine::Scene& scene, const engine::di::Injector& inject) {
  engine::GameObject& root = engine::di::CreateInactive(scene, "UI");
  root.AddComponent<engine::uikit::Canvas>().SetSortOrder(ScreensCanvasSortOrder);
  root.AddComponent<engine::uikit::RectTransform>();
  Layer(scene, "UI Assets", root.GetTransform()).AddComponent<UiAssetsRoot>();
  Layer(scene, "Screens", root.GetTransform()).AddComponent<UiContainer>(UiManager::ScreensLayerOrder);
  engine::GameObject& loading = Layer(scene, "Loading", root.GetTransform());
  loading.AddComponent<engine::uikit::Canvas>().SetSortOrder(LoadingCanvasSortOrder);
  loading.AddComponent<UiContainer>(UiManager::LoadingLayerOrder);
  // Must follow every AddComponent above, so that no component is enabled before it has its
  // dependencies.
  engine::di::InjectAndActivate({&root}, inject);
  engine::Application::Current().Scenes().DontDestroyOnLoad(root);
  return root;
}

}  // namespace ragduel::ui
