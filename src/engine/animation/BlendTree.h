#pragma once
// BlendTree: one state's motion mixed from several clips by float parameters.
//   Simple1D: children sit on a line at increasing thresholds; between two neighbours the weights
//     are linear, outside the ends the end child has the whole weight.
//   FreeformCartesian2D: children sit at points of the (x, y) plane; weights follow gradient band
//     interpolation, so any layout works (several clips in one direction at different distances,
//     no centre clip needed). At a child's own point it has the whole weight.
// Children are clips, not nested trees. Weights always sum to 1 when there is a child.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine::animation {

enum class BlendTreeType { Simple1D, FreeformCartesian2D };

struct BlendChild {
  std::string clip{};      // a name in the controller's clips
  float threshold = 0.0f;  // Simple1D
  Vec2 position{0.0f};     // FreeformCartesian2D
};

struct BlendTree {
  BlendTreeType type = BlendTreeType::Simple1D;
  std::string parameterX{};  // float parameter
  std::string parameterY{};  // float parameter; FreeformCartesian2D only
  std::vector<BlendChild> children{};
};

// Weight of each child (in child order) for the parameter values (x, y); y is ignored in 1D.
std::vector<float> BlendWeights(const BlendTree& tree, float x, float y = 0.0f);

}  // namespace ragduel::engine::animation
