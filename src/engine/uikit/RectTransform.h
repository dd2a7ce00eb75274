#pragma once
// RectTransform: a UI rectangle placed relative to its parent's rectangle. It sits beside the
// object's engine::Transform, which still gives the hierarchy; position, rotation and scale of
// the Transform are not used by UI layout (UI rects are axis-aligned and unscaled).
//
// Placement, all in canvas units with y downwards, anchors and pivot normalised with (0, 0) at the
// parent's upper-left corner:
//   anchor box = the part of the parent rect between AnchorMin and AnchorMax
//   size       = anchor box size + SizeDelta   (point anchors: SizeDelta is the size)
//   pivot      = lerp(anchor box min, max, Pivot) + AnchoredPosition
//   rect       = the rect of that size whose Pivot point sits at pivot
// The parent rect is the nearest ancestor RectTransform's, or the root canvas's whole screen. A
// root canvas's own rect is always its whole screen; a child of an enabled layout group is placed
// by the group instead. Rects are computed on request from the current state, so a resized screen
// or a moved parent shows at the next read with nothing to invalidate.
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace ragduel::engine::uikit {

class Canvas;
class LayoutGroup;

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vec2 anchor) { _anchorMin = anchor; }
  void SetAnchorMax(Vec2 anchor) { _anchorMax = anchor; }
  void SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot) { _pivot = pivot; }
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vec2 position) { _anchoredPosition = position; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 size) { _sizeDelta = size; }

  // The rect's upper-left corner relative to the anchor box's upper-left corner, and its
  // lower-right corner relative to the box's lower-right one. Setting one keeps the other corner
  // and the pivot where they are: a stretched rect inset by 10 units is offsets (10, 10), (-10, -10).
  Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  Vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vec2(1.0f) - _pivot); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);

  // When set, a parent layout group leaves this rect to its own anchors.
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }

  // Canvas units, origin at the screen's upper-left corner.
  render::Rect CanvasRect() const;
  // Screen pixels (canvas units × the root canvas's scale factor).
  render::Rect ScreenRect() const;

  // The nearest canvas on this object or above it; none outside every canvas.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;
  RectTransform* ParentRect() const;

  // Where these values put this rect inside `parent` (canvas units), ignoring layout groups.
  render::Rect PlaceIn(const render::Rect& parent) const;

 private:
  LayoutGroup* DrivingLayoutGroup() const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{0.0f};     // canvas units
  Vec2 _sizeDelta{100.0f, 100.0f};  // canvas units
  bool _ignoreLayout = false;
};

}  // namespace ragduel::engine::uikit
