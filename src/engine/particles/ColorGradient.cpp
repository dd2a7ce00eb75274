/*
 * Finds the colour for a time by locating the two keys around it and mixing them linearly, relying
 * on the constructor's sort.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace ragduel::engine::particles {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
  // Stable, so keys that share a time keep the order given, which decides the colours on either
  // side of the jump.
  std::stable_sort(_keys.begin(), _keys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::Fade(Vec4 start, Vec4 end) { return ColorGradient({{0.0f, start}, {1.0f, end}}); }

Vec4 ColorGradient::Evaluate(float time) const {
  if (_keys.empty()) return Vec4(1.0f);
  if (!(time > _keys.front().time)) return _keys.front().color;  // also NaN
  if (time >= _keys.back().time) return _keys.back().color;
  // The returns above leave a key on both sides, so `next - 1` is valid; with keys at 0.2 and 0.6,
  // time 0.3 gives t = 0.25.
  auto next =
      std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const ColorKey& key) { return t < key.time; });
  auto previous = next - 1;
  const float span = next->time - previous->time;
  const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
  return glm::mix(previous->color, next->color, t);
}

}  // namespace ragduel::engine::particles
