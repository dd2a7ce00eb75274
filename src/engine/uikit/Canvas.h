#pragma once
// Canvas: the root of a screen-space UI. Everything under it is laid out in canvas units: a
// reference resolution (1920×1080 by default) scaled to the current Screen.
//
// Scaling blends between matching the screen's width (0) and its height (1) in log space:
//   ScaleFactor = 2^lerp(log2(screenW / refW), log2(screenH / refH), match)
// The default match is 1 (height): phones held in landscape are wider than 16:9 (19.5:9, 20:9),
// so matching height keeps every vertical size as designed and gives the extra width to the side
// anchors; matching width would shrink the canvas height below 1080 units and cut off layouts.
//
// A canvas on an object that has a canvas above it is nested: it is laid out by its RectTransform
// like any element and only adds its own sort order for the subtree (drawing and hit testing).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

#include <vector>

namespace ragduel::engine::render {
class Camera;
}

namespace ragduel::engine::uikit {

class Canvas : public Component {
 public:
  static constexpr Vec2 DefaultReferenceResolution{1920.0f, 1080.0f};

  Vec2 ReferenceResolution() const { return _referenceResolution; }
  // Components below one unit are raised to one.
  void SetReferenceResolution(Vec2 resolution);
  // 0 matches width, 1 matches height; clamped to 0..1, NaN is ignored.
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);

  // Higher sort orders draw on top and are hit first.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);

  // Screen pixels per canvas unit for the current Screen.
  float ScaleFactor() const;
  // The whole screen in canvas units: origin top-left, size = screen size / ScaleFactor().
  render::Rect UnitsRect() const;

  // The camera a canvas placed in the world is seen through (none: the screen's overlay).
  render::Camera* WorldCamera() const;
  void SetWorldCamera(render::Camera* camera);

  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  // The nearest canvas above this one's object (any activation state), or none.
  Canvas* ParentCanvas() const;
  Canvas& RootCanvas();

  // The canvases of this thread's application that are active and enabled, in no set order
  // (the hit test and draw list find their UI through them instead of walking every object).
  static const std::vector<Canvas*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 _referenceResolution = DefaultReferenceResolution;  // canvas units
  float _matchWidthOrHeight = 1.0f;
  int _sortOrder = 0;
  Ref<render::Camera> _worldCamera;
};

}  // namespace ragduel::engine::uikit
