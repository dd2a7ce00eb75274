#pragma once
// Texture: shared image data. Headless runs keep only the size (and pixels when a loader filled
// them); the GL renderer uploads on first use and keys its GPU copy by this object.
#include <cstdint>
#include <string>
#include <vector>

namespace ragduel::engine::render {

struct Texture {
  std::string name;
  int width = 0;                   // pixels
  int height = 0;                  // pixels
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom; may be empty
  // Colour channels are sRGB-encoded (as image files store them); alpha is linear.
  // Bump after changing the pixels in place, so the GPU copy is refreshed.
  std::uint32_t revision = 0;
  // Texture coordinates outside 0..1 repeat the image (tiled floors) instead of clamping.
  bool repeat = false;
};

}  // namespace ragduel::engine::render
