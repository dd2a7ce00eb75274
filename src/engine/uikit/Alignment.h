#pragma once
// Alignment: where content sits inside a rect, as nine positions. Used by texts and by layout
// groups' child alignment.
#include "engine/core/Math.h"

namespace ragduel::engine::uikit {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The alignment as a normalised point: (0, 0) upper left, (1, 1) lower right (screen y down).
inline Vec2 AlignmentPoint(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace ragduel::engine::uikit
