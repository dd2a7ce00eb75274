#pragma once
// Where the developer overlay's panel goes so that it hides none of the game's UI: the first of a
// few spots along the screen's edges (bottom centre between the sticks, top centre between the
// vitals panels, the middle of each side, then the corners) whose rectangle, with a margin, meets
// none of the occupied rectangles, else the first such place row by row from the top; when there is
// none, the place that covers the least.
// Screen pixels, top-left origin, y down.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::diagnostics {

inline constexpr float OverlayMargin = 12.0f;  // pixels kept clear around the panel

// The panel's top-left corner.
engine::Vec2 PlaceClear(engine::Vec2 screen, engine::Vec2 size, const std::vector<engine::render::Rect>& occupied);

// The screen rectangles of every UI graphic the scenes draw (the HUD's panels, sticks, banner).
std::vector<engine::render::Rect> DrawnUiRects(const engine::SceneManager& scenes);

}  // namespace ragduel::diagnostics
