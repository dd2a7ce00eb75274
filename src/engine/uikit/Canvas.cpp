/*
 * Turns the current screen size into canvas units and keeps a per-thread registry of canvases.
 * ScaleFactor is worked out afresh from the screen and the reference resolution on each call, and
 * UnitsRect divides by it, so a resize needs no notification here. Nesting is likewise found by
 * walking up the transforms rather than stored.
 */
#include "engine/uikit/Canvas.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace ragduel::engine::uikit {

namespace {
// Raw, non-owning pointers: OnEnable adds and OnDisable removes, so the two must stay paired or a
// stale canvas remains listed.
thread_local std::vector<Canvas*> liveCanvases;  // per thread, like the application
}

const std::vector<Canvas*>& Canvas::Live() { return liveCanvases; }

void Canvas::OnEnable() { liveCanvases.push_back(this); }

void Canvas::OnDisable() { std::erase(liveCanvases, this); }

render::Camera* Canvas::WorldCamera() const { return _worldCamera.Get(); }

void Canvas::SetWorldCamera(render::Camera* camera) { _worldCamera = camera; }

void Canvas::SetReferenceResolution(Vec2 resolution) {
  // A non-finite component rejects the whole value and keeps the previous one. The floor of one
  // unit below keeps the divisions in ScaleFactor away from zero.
  if (!std::isfinite(resolution.x) || !std::isfinite(resolution.y)) return;
  _referenceResolution = glm::max(resolution, Vec2(1.0f));
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (std::isnan(match)) return;
  _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetSortOrder(int order) {
  if (order == _sortOrder) return;
  _sortOrder = order;
  GameObject::NoteStructureChange();  // the draw order follows it
}

// With a 2400×1080 screen and a 1920×1080 reference, match 0 gives 1.25, match 1 gives 1, and
// match 0.5 gives about 1.118, the geometric mean.
float Canvas::ScaleFactor() const {
  const Vec2 screen = render::Screen::Size();
  const float widthLog = std::log2(screen.x / _referenceResolution.x);
  const float heightLog = std::log2(screen.y / _referenceResolution.y);
  return std::exp2(widthLog + (heightLog - widthLog) * _matchWidthOrHeight);
}

render::Rect Canvas::UnitsRect() const {
  const Vec2 size = render::Screen::Size() / ScaleFactor();
  return {0.0f, 0.0f, size.x, size.y};
}

Canvas* Canvas::ParentCanvas() const {
  // Starts at the parent, so a canvas is never its own parent; RootCanvas relies on this to end
  // its climb.
  for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent())
    if (Canvas* canvas = parent->GetGameObject().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* parent = root->ParentCanvas()) root = parent;
  return *root;
}

}  // namespace ragduel::engine::uikit
