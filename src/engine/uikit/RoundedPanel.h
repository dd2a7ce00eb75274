#pragma once
// RoundedPanelSprite: a white rounded rectangle to draw sliced (ImageType::Sliced with the sprite's
// Border), so one small texture makes panels and buttons of any size with round corners. The
// colour comes from the image; corners are anti-aliased over one pixel.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/uikit/Image.h"

namespace ragduel::engine::uikit {

struct RoundedPanel {
  std::shared_ptr<render::Sprite> sprite;
  ImageBorder border;  // the corner radius on every side
};

// `radius` in pixels (at least 1); shared per radius for the thread's run.
RoundedPanel RoundedPanelSprite(int radius);

// Makes `image` a sliced rounded panel of `radius` canvas units.
void MakeRounded(Image& image, int radius);

}  // namespace ragduel::engine::uikit
