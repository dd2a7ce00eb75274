#include "engine/uikit/UiHitTest.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::uikit {

namespace {

// The graphics of one canvas in draw order.
struct Layer {
  int sortOrder;
  std::vector<Graphic*> graphics;
};

void Collect(GameObject& object, Layer* layer, std::vector<std::unique_ptr<Layer>>& layers) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>()) {
    if (!canvas->Enabled()) return;
    layers.push_back(std::make_unique<Layer>(Layer{canvas->SortOrder(), {}}));
    layer = layers.back().get();
  }
  if (layer)
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->Enabled() && object.GetComponent<RectTransform>()) layer->graphics.push_back(graphic);
  for (Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), layer, layers);
}

}  // namespace

std::vector<Graphic*> UiDrawOrder(const SceneManager& scenes) {
  std::vector<Scene*> ordered = scenes.LoadedScenes();
  if (Scene* survivors = scenes.SurvivorsScene()) ordered.push_back(survivors);
  // Only the scene roots that hold a live canvas can hold UI: a fighter's bones and the arena
  // are never walked.
  std::unordered_set<const GameObject*> withCanvas;
  for (const Canvas* canvas : Canvas::Live()) {
    const Transform* top = &canvas->GetTransform();
    while (top->Parent()) top = top->Parent();
    withCanvas.insert(&top->GetGameObject());
  }
  std::vector<std::unique_ptr<Layer>> layers;
  for (Scene* scene : ordered)
    for (GameObject* root : scene->RootObjects())
      if (withCanvas.contains(root)) Collect(*root, nullptr, layers);
  std::stable_sort(layers.begin(), layers.end(),
                   [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
  std::vector<Graphic*> drawn;
  for (const auto& layer : layers) drawn.insert(drawn.end(), layer->graphics.begin(), layer->graphics.end());
  return drawn;
}

std::vector<Graphic*> UiHitTest(const SceneManager& scenes, Vec2 screenPoint) {
  std::vector<Graphic*> hits;
  const std::vector<Graphic*> drawn = UiDrawOrder(scenes);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic* graphic = *it;
    if (!graphic->RaycastTarget() || !CanvasGroup::BlocksRaycastsOf(graphic->GetGameObject())) continue;
    const auto* rect = graphic->GetGameObject().GetComponent<RectTransform>();
    if (rect->ScreenRect().Contains(screenPoint)) hits.push_back(graphic);
  }
  return hits;
}

std::vector<Graphic*> UiHitTest(Vec2 screenPoint) { return UiHitTest(Application::Current().Scenes(), screenPoint); }

}  // namespace ragduel::engine::uikit
