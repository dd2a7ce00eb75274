/*
 * Every texture here is built the same way: the byte buffer is sized first, then walked row by row
 * while Put writes one linear colour per pixel as four bytes. Put indexes straight into that
 * buffer, so it must already hold width × height × 4 bytes. The noise is layered: Patches sums
 * octaves of ValueNoise, which blends hashed values from Lattice, and the wrap inside Lattice is
 * what makes the result tile. Nothing is kept between calls, so equal arguments give equal pixels.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace ragduel::engine::render {

namespace {

// Clamping first keeps the rounded result within a byte. Linear 0.5 becomes about 0.735 in sRGB
// and is stored as 188.
std::uint8_t ToSrgb8(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  const float srgb = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(srgb * 255.0f));
}

void Put(Texture& texture, int x, int y, Color color) {
  auto* pixel = &texture.rgba[(static_cast<std::size_t>(y) * texture.width + x) * 4];
  pixel[0] = ToSrgb8(color.r);
  pixel[1] = ToSrgb8(color.g);
  pixel[2] = ToSrgb8(color.b);
  // Alpha is coverage rather than light, so it skips the sRGB curve: 0.5 is stored as 128.
  pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255.0f));
}

// A lattice value in 0..1 at integer point (x, y), wrapping every `period` points.
float Lattice(int x, int y, int period, unsigned seed) {
  // In C++ the remainder keeps the sign of the left operand, hence the second step: with period 4,
  // x = -1 gives -1, then 3. The period must not be zero.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise at (u, v) in lattice units, tiling every `period`.
float ValueNoise(float u, float v, int period, unsigned seed) {
  const int x = static_cast<int>(std::floor(u));
  const int y = static_cast<int>(std::floor(v));
  const float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
  // The smoothstep weights have zero slope at both ends of a cell, so no crease shows where cells
  // meet. A fraction of 0.25 becomes about 0.156.
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = Lattice(x, y, period, seed) + (Lattice(x + 1, y, period, seed) - Lattice(x, y, period, seed)) * sx;
  const float bottom =
      Lattice(x, y + 1, period, seed) + (Lattice(x + 1, y + 1, period, seed) - Lattice(x, y + 1, period, seed)) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::Patches(Color light, Color dark, Color speck, unsigned seed, int size) {
  auto texture = std::make_shared<Texture>();
  texture->name = "patches";
  texture->repeat = true;
  texture->width = texture->height = size;
  texture->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float value = 0.0f, weight = 0.0f, amplitude = 1.0f;
      for (int octave = 0, period = 4; octave < 4; ++octave, period *= 2, amplitude *= 0.5f) {
        // Dividing by the size makes x = size land exactly on the period, so the far edge meets
        // the near one. At 128 pixels the four octaves have cells of 32, 16, 8 and 4 pixels.
        const float scale = static_cast<float>(period) / static_cast<float>(size);
        value += amplitude * ValueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period,
                                        seed + static_cast<unsigned>(octave));
        weight += amplitude;
      }
      // The weights add up to 1.875, so the division brings the sum back to 0..1. Stretching
      // around the middle then sharpens the patches: 0.7 becomes 0.86, while 0.2 falls below zero
      // and is clamped.
      value = std::clamp((value / weight - 0.5f) * 1.8f + 0.5f, 0.0f, 1.0f);
      Color color = Mix(dark, light, value);
      // One lattice point per pixel, so specks are single pixels that tile too; roughly 1.5% of
      // them pass the threshold.
      if (Lattice(x, y, size, seed ^ 0x9e37u) > 0.985f) color = speck;
      Put(*texture, x, y, color);
    }
  return texture;
}

std::shared_ptr<Texture> ProceduralTextures::FloorTile(Color light, Color dark, Color line, int size) {
  auto texture = std::make_shared<Texture>();
  texture->name = "floor-tile";
  texture->repeat = true;
  texture->width = texture->height = size;
  texture->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const int half = size / 2;
  const int lineWidth = std::max(1, size / 64);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool onLine = x < lineWidth || y < lineWidth || x >= size - lineWidth || y >= size - lineWidth;
      const bool darkCell = (x < half) != (y < half);
      Put(*texture, x, y, onLine ? line : (darkCell ? dark : light));
    }
  return texture;
}

std::shared_ptr<Texture> ProceduralTextures::Disc(int size, int ring) {
  auto texture = std::make_shared<Texture>();
  texture->name = ring > 0 ? "ring" : "disc";
  texture->width = texture->height = size;
  texture->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const float radius = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre. For size 8 the radius is 4, and pixel (0, 3) lies about
      // 3.54 from the middle, giving alpha 0.46.
      const float distance =
          glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - Vec2(radius));
      float alpha = std::clamp(radius - distance, 0.0f, 1.0f);
      // Fades the inner edge over one pixel as well: with radius 4 and ring 2, alpha rises from 0
      // at distance 2 to 1 at distance 3.
      if (ring > 0) alpha *= std::clamp(distance - (radius - static_cast<float>(ring)), 0.0f, 1.0f);
      Put(*texture, x, y, Color{1.0f, 1.0f, 1.0f, alpha});
    }
  return texture;
}

std::shared_ptr<Texture> ProceduralTextures::Solid(Color color) {
  auto texture = std::make_shared<Texture>();
  texture->name = "solid";
  texture->width = texture->height = 1;
  texture->rgba.resize(4);
  Put(*texture, 0, 0, color);
  return texture;
}

}  // namespace ragduel::engine::render
