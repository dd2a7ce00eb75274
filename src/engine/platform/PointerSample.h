#pragma once
// PointerSample: one sample of one finger, as the input layer consumes it. Fingers 0–9; the
// mouse is finger 0. Positions are screen pixels (drawable size, top-left origin, y down).
#include <optional>

#include "engine/core/Math.h"

namespace ragduel::engine::platform {

// Began: the first sample with contact. Moved: the position changed (with contact, or a hovering
// mouse without). Stationary: held down but not moved this frame. Ended: contact lifted (also
// when the finger is cancelled, e.g. the window lost focus while it was down).
enum class PointerPhase { Began, Moved, Stationary, Ended };

struct PointerSample {
  int fingerId = 0;               // 0..9
  Vec2 position{0.0f};            // pixels
  Vec2 delta{0.0f};               // pixels since this finger's previous sample
  bool contact = false;           // finger on the glass, or the left mouse button held
  std::optional<float> pressure;  // only when the device reports one above 0
  PointerPhase phase = PointerPhase::Moved;
  double time = 0.0;  // seconds of Time::Now() at the frame that delivered it
};

inline constexpr int MaxFingers = 10;

}  // namespace ragduel::engine::platform
