/*
 * Picks a place for the developer panel by measuring how much of the game's UI each candidate
 * would cover. DrawnUiRects gathers the occupied rectangles; PlaceClear tries fixed spots, then a
 * grid, and remembers the least covered candidate as its fallback.
 */
#include "diagnostics/OverlayPlacement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiHitTest.h"

namespace ragduel::diagnostics {

namespace {

using engine::Vec2;
using engine::render::Rect;

float OverlapArea(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.Min(), b.Min());
  const Vec2 high = glm::min(a.Max(), b.Max());
  // Each side is clamped before multiplying, because two negative gaps would otherwise give a
  // positive area for rectangles that lie apart.
  return std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y);
}

}  // namespace

Vec2 PlaceClear(Vec2 screen, Vec2 size, const std::vector<Rect>& occupied) {
  // The margin belongs to the panel: nothing of the UI may touch it either.
  auto covered = [&](Vec2 spot) {
    const Rect panel{spot.x - OverlayMargin, spot.y - OverlayMargin, size.x + 2 * OverlayMargin,
                     size.y + 2 * OverlayMargin};
    float area = 0.0f;
    for (const Rect& rect : occupied) area += OverlapArea(panel, rect);
    return area;
  };
  // The furthest corner that still leaves the margin: 1280 - 260 - 12 = 1008 across. A panel too
  // big for the screen falls back to the margin itself.
  const Vec2 room = glm::max(screen - size - Vec2(OverlayMargin), Vec2(OverlayMargin));
  const Vec2 centre = glm::max((screen - size) * 0.5f, Vec2(OverlayMargin));
  const Vec2 spots[] = {
      {centre.x, room.y},      {centre.x, OverlayMargin},      {OverlayMargin, centre.y},
      {room.x, centre.y},      {OverlayMargin, OverlayMargin}, {room.x, OverlayMargin},
      {OverlayMargin, room.y}, {room.x, room.y},
  };
  Vec2 best = spots[0];
  float bestCovered = -1.0f;
  auto consider = [&](Vec2 spot) {
    const float area = covered(spot);
    // A negative value means nothing has been considered yet. The strict comparison lets the
    // earlier spot win a tie.
    if (bestCovered < 0.0f || area < bestCovered) {
      best = spot;
      bestCovered = area;
    }
    return area == 0.0f;
  };
  for (const Vec2 spot : spots)
    if (consider(spot)) return spot;
  // None of the usual spots is free: any free place, row by row from the top.
  constexpr float Step = 8.0f;  // pixels
  for (float y = OverlayMargin; y <= room.y; y += Step)
    for (float x = OverlayMargin; x <= room.x; x += Step)
      if (consider({x, y})) return {x, y};
  return best;
}

std::vector<Rect> DrawnUiRects(const engine::SceneManager& scenes) {
  std::vector<Rect> rects;
  for (const engine::uikit::Graphic* graphic : engine::uikit::UiDrawOrder(scenes))
    if (const auto* rect = graphic->GetGameObject().GetComponent<engine::uikit::RectTransform>())
      rects.push_back(rect->ScreenRect());
  return rects;
}

}  // namespace ragduel::diagnostics
