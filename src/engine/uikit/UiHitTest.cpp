#include "engine/uikit/UiHitTest.h"

#include <algorithm>
#include <cstdint>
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

namespace {

// The draw order as the hit test last found it, with each graphic's rect, per thread (each runs
// its own application). A pointer sample only walks it: the walk over the UI's objects and its
// component lookups run again only once the scene graph changed (GameObject::StructureRevision),
// the loaded scenes changed, or a graphic went. Rects are read at each sample, as they move.
struct HitOrder {
  const SceneManager* scenes = nullptr;
  std::uint64_t revision = 0;
  std::vector<const Scene*> loaded;    // the loaded scenes and the survivors', in order
  std::vector<Ref<Graphic>> graphics;  // draw order, bottom first
  std::vector<const RectTransform*> rects;
};
thread_local HitOrder hitOrder;

std::vector<const Scene*> SceneList(const SceneManager& scenes) {
  const std::vector<Scene*> loaded = scenes.LoadedScenes();
  std::vector<const Scene*> list(loaded.begin(), loaded.end());
  list.push_back(scenes.SurvivorsScene());
  return list;
}

const HitOrder& CurrentHitOrder(const SceneManager& scenes) {
  HitOrder& order = hitOrder;
  std::vector<const Scene*> loaded = SceneList(scenes);
  bool fresh = order.scenes == &scenes && order.revision == GameObject::StructureRevision() && order.loaded == loaded;
  for (std::size_t i = 0; fresh && i < order.graphics.size(); ++i) fresh = order.graphics[i].Get() != nullptr;
  if (fresh) return order;
  order.scenes = &scenes;
  order.revision = GameObject::StructureRevision();
  order.loaded = std::move(loaded);
  order.graphics.clear();
  order.rects.clear();
  for (Graphic* graphic : UiDrawOrder(scenes)) {
    order.graphics.emplace_back(graphic);
    order.rects.push_back(graphic->GetGameObject().GetComponent<RectTransform>());
  }
  return order;
}

// Calls `hit` with each graphic under the point, topmost first, until it returns false.
template <class Hit>
void ForEachHit(const SceneManager& scenes, Vec2 screenPoint, Hit hit) {
  const HitOrder& order = CurrentHitOrder(scenes);
  for (std::size_t i = order.graphics.size(); i-- > 0;) {
    Graphic* graphic = order.graphics[i].Get();
    // The canvas groups are walked only for the graphics under the point.
    if (!graphic->RaycastTarget() || !order.rects[i]->ScreenRect().Contains(screenPoint)) continue;
    if (CanvasGroup::BlocksRaycastsOf(graphic->GetGameObject()) && !hit(graphic)) return;
  }
}

}  // namespace

std::vector<Graphic*> UiHitTest(const SceneManager& scenes, Vec2 screenPoint) {
  std::vector<Graphic*> hits;
  ForEachHit(scenes, screenPoint, [&](Graphic* graphic) {
    hits.push_back(graphic);
    return true;
  });
  return hits;
}

std::vector<Graphic*> UiHitTest(Vec2 screenPoint) { return UiHitTest(Application::Current().Scenes(), screenPoint); }

Graphic* UiTopmostHit(Vec2 screenPoint) {
  Graphic* topmost = nullptr;
  ForEachHit(Application::Current().Scenes(), screenPoint, [&](Graphic* graphic) {
    topmost = graphic;
    return false;
  });
  return topmost;
}

}  // namespace ragduel::engine::uikit
