#pragma once
// Procedural pictures: layers of shapes in a unit square (y down), each with one sRGB colour,
// painted in order and anti-aliased by 4 × 4 samples a pixel. The icons and the items' pictures
// are drawn this way, so they stay crisp and need no image files. A layer of alpha 0 cuts a hole
// in the layers below it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ragduel::ui::style {

using Rgba = std::array<std::uint8_t, 4>;

struct Layer {
  std::function<bool(engine::Vec2)> inside;
  Rgba rgba;
};

bool InDisk(engine::Vec2 p, engine::Vec2 centre, float radius);
bool InCapsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius);
bool InRoundedBox(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max, float radius);
bool InPolygon(engine::Vec2 p, const std::vector<engine::Vec2>& points);

// A square sprite of `size` pixels.
std::shared_ptr<engine::render::Sprite> Rasterize(const std::vector<Layer>& layers, int size, std::string name);

}  // namespace ragduel::ui::style
