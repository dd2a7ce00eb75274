/*
 * Answers whether a point lies in a simple shape, and turns a stack of such answers into a texture
 * wrapped in a sprite. Rasterize calls each layer's test at 16 points of every pixel, so cost
 * grows with the layer count and the square of the size. The shape tests keep no state and can be
 * combined freely inside a layer.
 */
#include "ui/style/Raster.h"

#include <algorithm>
#include <cmath>

namespace ragduel::ui::style {

using engine::Vec2;

namespace {
constexpr int Samples = 4;  // per axis: 16 coverage levels are plenty at these sizes
}

bool InDisk(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) <= radius; }

bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 ab = b - a;
  // Clamping t keeps the nearest point on the segment, which rounds the ends; a and b must differ,
  // because their squared distance is the divisor.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) <= radius;
}

bool InRoundedBox(Vec2 p, Vec2 min, Vec2 max, float radius) {
  // The nearest point is sought in the box shrunk by the radius, so each side must be at least
  // twice the radius long.
  const Vec2 nearest = glm::clamp(p, min + Vec2(radius), max - Vec2(radius));
  return glm::length(p - nearest) <= radius && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool InPolygon(Vec2 p, const std::vector<Vec2>& points) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // The first test also guards the division: it holds only when a.y and b.y differ.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::shared_ptr<engine::render::Sprite> Rasterize(const std::vector<Layer>& layers, int size, std::string name) {
  auto texture = std::make_shared<engine::render::Texture>();
  texture->name = std::move(name);
  texture->width = texture->height = size;
  texture->rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
  const auto side = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each sample takes its topmost layer's colour; the pixel is their average, alpha the cover.
      std::array<float, 4> sum{};
      for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx) {
          const Vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples) / side,
                       (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples) / side};
          const Layer* top = nullptr;
          for (const Layer& layer : layers)
            if (layer.inside(p)) top = &layer;
          if (!top || top->rgba[3] == 0) continue;  // a clear layer cuts a hole
          for (int c = 0; c < 3; ++c) sum[c] += top->rgba[c];
          sum[3] += 1.0f;
        }
      if (sum[3] <= 0.0f) continue;
      std::uint8_t* out = &texture->rgba[static_cast<std::size_t>((y * size + x) * 4)];
      // Dividing by the covered samples alone keeps edge colours from darkening: 8 of 16 covered
      // gives the full colour with alpha 128.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(sum[c] / sum[3]));
      out[3] = static_cast<std::uint8_t>(std::lround(255.0f * sum[3] / (Samples * Samples)));
    }
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  sprite->rect = {0.0f, 0.0f, side, side};
  return sprite;
}

}  // namespace ragduel::ui::style
