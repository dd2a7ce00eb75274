#pragma once
// ProceduralTextures: small textures made in code (no image files), e.g. the floor's tile grid.
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace ragduel::engine::render {

class ProceduralTextures {
 public:
  // One tile of a floor, meant to repeat: a two-tone checker of `size` pixels square with a thin
  // darker line along its edges. Colours are linear; the texture stores them as 8-bit sRGB.
  static std::shared_ptr<Texture> FloorTile(Color light, Color dark, Color line, int size = 128);
  // A white disc filling `size` pixels square with a one-pixel soft edge; with `ring` > 0 only a
  // ring that many pixels wide along the edge. Outside is transparent.
  static std::shared_ptr<Texture> Disc(int size, int ring = 0);
  // Ground seen from afar, meant to repeat: soft patches of `light` and `dark` (smooth value noise
  // over a few octaves, tiling at its edges) with specks of `speck`. The same seed gives the same
  // pixels.
  static std::shared_ptr<Texture> Patches(Color light, Color dark, Color speck, unsigned seed, int size = 128);
  // A 1×1 texture of one colour.
  static std::shared_ptr<Texture> Solid(Color color);
};

}  // namespace ragduel::engine::render
