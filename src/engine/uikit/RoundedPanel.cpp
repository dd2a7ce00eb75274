/*
 * Draws a white rounded square pixel by pixel into a texture, wraps it in a sprite with a matching
 * border and keeps it for later calls. MakeRounded puts that sprite and border on an image and
 * switches it to sliced drawing.
 */
#include "engine/uikit/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ragduel::engine::uikit {

RoundedPanel RoundedPanelSprite(int radius) {
  radius = std::max(radius, 1);
  // One cache per thread, so no lock is needed. Returned copies share one sprite, so changing it
  // affects each panel of that radius made on the thread.
  thread_local std::map<int, RoundedPanel> made;
  if (auto found = made.find(radius); found != made.end()) return found->second;
  // Two corners and a two-pixel middle: the middle rows and columns are what the slices stretch.
  const int size = 2 * radius + 2;
  auto texture = std::make_shared<render::Texture>();
  texture->name = "rounded panel " + std::to_string(radius);
  texture->width = texture->height = size;
  texture->rgba.assign(static_cast<std::size_t>(size * size * 4), 255);
  const float centreLow = static_cast<float>(radius);
  const float centreHigh = static_cast<float>(size - radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Distance from the nearest corner circle's centre, outside the straight middle band.
      const Vec2 nearest = glm::clamp(at, Vec2(centreLow), Vec2(centreHigh));
      const float outside = glm::length(at - nearest) - static_cast<float>(radius);
      // Coverage falls from 1 to 0 across one pixel centred on the arc. For radius 4, the pixel at
      // x 2, y 0 lies about 3.81 from the centre, so outside is -0.19 and coverage 0.69.
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      // Only alpha is written; colour stays white even where the pixel is transparent.
      texture->rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
          static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  auto sprite = std::make_shared<render::Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  sprite->rect = {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)};
  const auto side = static_cast<float>(radius);
  RoundedPanel panel{sprite, {side, side, side, side}};
  made.emplace(radius, panel);
  return panel;
}

void MakeRounded(Image& image, int radius) {
  const RoundedPanel panel = RoundedPanelSprite(radius);
  image.SetSprite(panel.sprite);
  image.SetType(ImageType::Sliced);
  image.SetBorder(panel.border);
}

}  // namespace ragduel::engine::uikit
