/*
 * Checks the weights that BlendWeights gives the children of a one-dimensional threshold tree and
 * of a two-dimensional freeform tree. Tables of parameter values and expected weights go through
 * ExpectWeights, which compares them in the tree's own child order. A grid sweep then checks what
 * must hold at points no table lists, and the last test takes trees with no child, one child and
 * two coinciding children.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/animation/BlendTree.h"

namespace ragduel::engine::animation {
namespace {

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* where) {
  // A size mismatch returns from this helper before the loop could index past the shorter vector,
  // but the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5f) << where << " child " << i;
}

TEST(BlendTree, Simple1DWeightsAtAndBetweenThresholds) {
  // Authored out of threshold order on purpose: weights follow the thresholds, not the list.
  BlendTree tree{BlendTreeType::Simple1D, "Motion", "", {{"mid", 0.0f}, {"back", -1.0f}, {"front", 1.0f}}};
  struct Row {
    float x;
    std::vector<float> weights;  // mid, back, front
  };
  // At 0.25 the value lies a quarter of the way from mid (0) to front (1), so mid gets 0.75 and
  // front 0.25. Beyond either end the outermost child takes the full weight.
  const std::vector<Row> rows = {
      {-2.0f, {0, 1, 0}},         {-1.0f, {0, 1, 0}}, {-0.5f, {0.5f, 0.5f, 0}}, {0.0f, {1, 0, 0}},
      {0.25f, {0.75f, 0, 0.25f}}, {1.0f, {0, 0, 1}},  {5.0f, {0, 0, 1}},
  };
  for (const Row& row : rows) ExpectWeights(BlendWeights(tree, row.x), row.weights, std::to_string(row.x).c_str());
}

// Centre and four directions, as the arm-direction trees are laid out.
BlendTree Cross() {
  return {BlendTreeType::FreeformCartesian2D,
          "Horizontal",
          "Vertical",
          {{"centre", 0, {0, 0}}, {"right", 0, {1, 0}}, {"up", 0, {0, 1}}, {"left", 0, {-1, 0}}, {"down", 0, {0, -1}}}};
}

TEST(BlendTree, Freeform2DWeightsAtPointsBetweenAndOutside) {
  struct Row {
    Vec2 point;
    std::vector<float> weights;  // centre, right, up, left, down
  };
  const std::vector<Row> rows = {
      {{0, 0}, {1, 0, 0, 0, 0}},
      {{0, 1}, {0, 0, 1, 0, 0}},
      {{-1, 0}, {0, 0, 0, 1, 0}},
      {{0.5f, 0}, {0.5f, 0.5f, 0, 0, 0}},                    // halfway to one child
      {{0.5f, 0.5f}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 0, 0}},  // the diagonal shares three ways
      {{2, 0}, {0, 1, 0, 0, 0}},                             // beyond the outermost child
  };
  const BlendTree tree = Cross();
  for (const Row& row : rows) {
    const std::string where = "(" + std::to_string(row.point.x) + ", " + std::to_string(row.point.y) + ")";
    ExpectWeights(BlendWeights(tree, row.point.x, row.point.y), row.weights, where.c_str());
  }
}

TEST(BlendTree, Freeform2DWeightsArePartitionsOfOneEverywhere) {
  const BlendTree tree = Cross();
  // Steps of 0.25 are exact in binary, so the loop does reach 1.5: 13 values per axis, 169 points.
  for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
    for (float y = -1.5f; y <= 1.5f; y += 0.25f) {
      const std::vector<float> weights = BlendWeights(tree, x, y);
      for (float weight : weights) EXPECT_GE(weight, 0.0f);
      EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f) << x << ", " << y;
    }
  }
}

TEST(BlendTree, DegenerateTrees) {
  EXPECT_TRUE(BlendWeights(BlendTree{}, 0.3f).empty());
  const BlendTree single{BlendTreeType::FreeformCartesian2D, "x", "y", {{"only", 0, {1, 1}}}};
  ExpectWeights(BlendWeights(single, -3.0f, 2.0f), {1}, "single child");
  // Coinciding children have no distance between them to divide by, so an even split is expected.
  const BlendTree stacked{BlendTreeType::FreeformCartesian2D, "x", "y", {{"a", 0, {0, 0}}, {"b", 0, {0, 0}}}};
  ExpectWeights(BlendWeights(stacked, 0.5f, 0.5f), {0.5f, 0.5f}, "two children at one point");
}

}  // namespace
}  // namespace ragduel::engine::animation
