#pragma once
// Rect: an axis-aligned rectangle given by its minimum corner and its size. In screen space the
// minimum corner is the top-left one (screen y grows downwards, see README).
#include "engine/core/Math.h"

namespace ragduel::engine::render {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open: the minimum edges belong to the rect, the maximum edges do not, so two rects that
  // share an edge never both contain a point on it.
  constexpr bool Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ragduel::engine::render
