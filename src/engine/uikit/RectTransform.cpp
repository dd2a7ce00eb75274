/*
 * Turns anchors, pivot, position and size into rectangles. CanvasRect climbs recursively through
 * the parent rects until it meets a root canvas or runs out of parents, then places each rect on
 * the way back down, by a layout group or by PlaceIn; ScreenRect scales the result to pixels.
 */
#include "engine/uikit/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/LayoutGroup.h"

namespace ragduel::engine::uikit {

// Along one axis: a parent from 0 to 200, anchors 0 and 1, SizeDelta -20, pivot 0.5 and position 0
// give size 180 with the pivot at 100, so the rect starts at 10.
render::Rect RectTransform::PlaceIn(const render::Rect& parent) const {
  const Vec2 boxMin = parent.Min() + _anchorMin * parent.Size();
  const Vec2 boxMax = parent.Min() + _anchorMax * parent.Size();
  const Vec2 size = (boxMax - boxMin) + _sizeDelta;
  const Vec2 pivotPoint = boxMin + (boxMax - boxMin) * _pivot + _anchoredPosition;
  const Vec2 min = pivotPoint - size * _pivot;
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  // Read before _sizeDelta changes, since OffsetMax() is derived from it. With size 100, position
  // 0 and pivot 0.5, setting the minimum to -30 gives size 80 and position 10, and the maximum
  // stays at 50.
  const Vec2 offsetMax = OffsetMax();
  _sizeDelta = offsetMax - offset;
  _anchoredPosition = offset + _sizeDelta * _pivot;
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 offsetMin = OffsetMin();
  _sizeDelta = offset - offsetMin;
  _anchoredPosition = offsetMin + _sizeDelta * _pivot;
}

render::Rect RectTransform::CanvasRect() const {
  Canvas* ownCanvas = GetGameObject().GetComponent<Canvas>();
  if (ownCanvas && ownCanvas->IsRootCanvas()) return ownCanvas->UnitsRect();
  if (RectTransform* parent = ParentRect()) {
    const render::Rect parentRect = parent->CanvasRect();
    if (LayoutGroup* group = DrivingLayoutGroup()) return group->ChildRect(*this, parentRect);
    return PlaceIn(parentRect);
  }
  if (Canvas* root = RootCanvas()) return PlaceIn(root->UnitsRect());
  return PlaceIn(render::Rect{0.0f, 0.0f, 0.0f, 0.0f});
}

render::Rect RectTransform::ScreenRect() const {
  const render::Rect units = CanvasRect();
  Canvas* root = RootCanvas();
  const float scale = root ? root->ScaleFactor() : 1.0f;
  return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* at = &GetTransform(); at; at = at->Parent())
    if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* canvas = GetCanvas();
  return canvas ? &canvas->RootCanvas() : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent())
    if (auto* rect = parent->GetGameObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

LayoutGroup* RectTransform::DrivingLayoutGroup() const {
  if (_ignoreLayout) return nullptr;
  // Only the direct parent can drive this rect, whereas ParentRect() skips ancestors that have no
  // RectTransform.
  Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  LayoutGroup* group = parent->GetGameObject().GetComponent<LayoutGroup>();
  return group && group->Enabled() ? group : nullptr;
}

}  // namespace ragduel::engine::uikit
