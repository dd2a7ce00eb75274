#include "engine/animation/BlendTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ragduel::engine::animation {

namespace {

std::vector<float> Weights1D(const std::vector<BlendChild>& children, float x) {
  const std::size_t count = children.size();
  std::vector<float> weights(count, 0.0f);
  // Walk the children by threshold so authoring order does not matter.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return children[a].threshold < children[b].threshold; });
  if (x <= children[order.front()].threshold) {
    weights[order.front()] = 1.0f;
    return weights;
  }
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const float low = children[order[k]].threshold;
    const float high = children[order[k + 1]].threshold;
    if (x < high) {
      // low < x < high here, so the span is positive.
      const float t = (x - low) / (high - low);
      weights[order[k]] = 1.0f - t;
      weights[order[k + 1]] = t;
      return weights;
    }
  }
  weights[order.back()] = 1.0f;
  return weights;
}

// Gradient band interpolation: child i's influence is the smallest, over the other children j,
// of how far the point still is from j's side of the band between i and j.
std::vector<float> WeightsFreeform(const std::vector<BlendChild>& children, Vec2 point) {
  const std::size_t count = children.size();
  std::vector<float> weights(count, 0.0f);
  float sum = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    float influence = 1.0f;
    const Vec2 fromI = point - children[i].position;
    for (std::size_t j = 0; j < count && influence > 0.0f; ++j) {
      if (j == i) continue;
      const Vec2 band = children[j].position - children[i].position;
      const float bandLength2 = glm::dot(band, band);
      if (bandLength2 <= 0.0f) continue;  // two children at one point share it
      influence = std::min(influence, 1.0f - glm::dot(fromI, band) / bandLength2);
    }
    weights[i] = std::max(influence, 0.0f);
    sum += weights[i];
  }
  if (sum > 0.0f) {
    for (float& weight : weights) weight /= sum;
    return weights;
  }
  // Only infinite parameters get here: the nearest child takes the whole weight.
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 d = point - children[i].position;
    if (const float distance2 = glm::dot(d, d); distance2 < best) best = distance2, nearest = i;
  }
  weights[nearest] = 1.0f;
  return weights;
}

}  // namespace

std::vector<float> BlendWeights(const BlendTree& tree, float x, float y) {
  if (tree.children.empty()) return {};
  if (std::isnan(x)) x = 0.0f;
  if (std::isnan(y)) y = 0.0f;
  if (tree.type == BlendTreeType::Simple1D) return Weights1D(tree.children, x);
  return WeightsFreeform(tree.children, {x, y});
}

}  // namespace ragduel::engine::animation
