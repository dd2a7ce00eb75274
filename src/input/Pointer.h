#pragma once
// Pointer: one sample of one finger as the game reads it. PointerComposite turns the platform's
// per-finger samples into Pointers (the mouse is finger 0). Positions are screen pixels, origin
// at the top-left corner, y downwards.
#include <optional>

#include "engine/core/Math.h"
#include "engine/platform/PointerSample.h"

namespace ragduel::input {

struct Pointer {
  bool contact = false;           // finger on the screen, or the primary mouse button held
  engine::Vec2 position{0.0f};    // pixels
  engine::Vec2 delta{0.0f};       // pixels since the finger's previous sample
  std::optional<float> pressure;  // present only when the device reports more than 0
};

class PointerComposite {
 public:
  static Pointer Read(const engine::platform::PointerSample& sample) {
    Pointer pointer{
        .contact = sample.contact, .position = sample.position, .delta = sample.delta, .pressure = std::nullopt};
    if (sample.pressure && *sample.pressure > 0.0f) pointer.pressure = sample.pressure;
    return pointer;
  }
};

}  // namespace ragduel::input
