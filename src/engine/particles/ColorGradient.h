#pragma once
// ColorGradient: an RGBA colour over a normalised time in [0, 1], straight between its keys and
// held at the first and last key outside them. An empty gradient is opaque white, so it leaves a
// colour it multiplies unchanged.
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine::particles {

struct ColorKey {
  float time = 0.0f;  // 0..1 of a particle's life
  Vec4 color{1.0f};   // RGBA, each 0..1
};

class ColorGradient {
 public:
  ColorGradient() = default;
  // Keys are sorted by time.
  explicit ColorGradient(std::vector<ColorKey> keys);
  // From `start` at 0 to `end` at 1.
  static ColorGradient Fade(Vec4 start, Vec4 end);

  Vec4 Evaluate(float time) const;
  const std::vector<ColorKey>& Keys() const { return _keys; }

 private:
  std::vector<ColorKey> _keys;  // sorted by time
};

}  // namespace ragduel::engine::particles
