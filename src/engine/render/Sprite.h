#pragma once
// Sprite: a region of a texture drawn as a 2D image. Shared data held by std::shared_ptr.
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace ragduel::engine::render {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;  // may be empty: a plain coloured quad
  Rect rect;                         // pixels inside the texture, origin at its top-left corner
  Vec2 pivot{0.5f, 0.5f};            // normalised within rect, (0, 0) top-left
  float pixelsPerUnit = 100.0f;      // texture pixels per metre when drawn in the world

  // Size in metres when drawn in the world.
  Vec2 WorldSize() const { return rect.Size() / pixelsPerUnit; }
};

}  // namespace ragduel::engine::render
