#pragma once
// The UI hit test: every raycast-target graphic whose rect holds a screen point, topmost first.
//
// Draw order (the reverse of hit order): canvases by sort order, lower first; canvases of equal
// order in the order they are found (loaded scenes in load order, the survivors' scene last;
// within a scene, roots and children in hierarchy order). Inside a canvas a parent draws before
// its children and earlier siblings before later ones, so later siblings are on top. A nested
// canvas takes its subtree into its own sort order.
// Left out: inactive objects (and their subtrees), disabled graphics, graphics with RaycastTarget
// off or under a CanvasGroup that does not block raycasts, graphics without a RectTransform or outside every canvas,
// and everything under a disabled canvas. Image fills and transparency do not change a graphic's hit area (its whole
// rect).
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::engine::uikit {

class Graphic;

std::vector<Graphic*> UiHitTest(const SceneManager& scenes, Vec2 screenPoint);
// The current application's scenes.
std::vector<Graphic*> UiHitTest(Vec2 screenPoint);

// The first of UiHitTest's list (or none), without testing what lies under it.
Graphic* UiTopmostHit(Vec2 screenPoint);

// Every graphic that would be drawn, in draw order (bottom first), whatever its raycast flag.
std::vector<Graphic*> UiDrawOrder(const SceneManager& scenes);

}  // namespace ragduel::engine::uikit
