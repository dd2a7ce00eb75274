#pragma once
// What the three input handlers share: the smoothing step and the choice of its rate by whether
// the player's pointer is held (a finger on the glass, or the left mouse button).
#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::combat::detail {

// Moves `current` the fraction clamp(deltaTime × rate, 0, 1) of the way to `target`. A full
// fraction lands exactly on the target: current + (target − current) may round past it.
inline float Smooth(float current, float target, float rate, float deltaTime) {
  if (current == target) return current;
  const float fraction = std::clamp(deltaTime * rate, 0.0f, 1.0f);
  if (fraction >= 1.0f) return target;
  return current + (target - current) * fraction;
}

// Held when the source says a finger (or a device standing in for one) is down. No source: never held.
inline bool IsPointerHeld(const engine::platform::IPointerSource* source) { return source && source->IsHeld(); }

// Rates in fraction of the remaining distance per second.
struct DampingRates {
  float increaseDamping = 1.0f;  // while the pointer is held
  float decreaseDamping = 1.0f;  // while it is not

  float Choose(const engine::platform::IPointerSource* source) const {
    return IsPointerHeld(source) ? increaseDamping : decreaseDamping;
  }
};

inline void SetFloat(const engine::Ref<engine::animation::Animator>& animator, const std::string& key, float value) {
  if (engine::animation::Animator* target = animator.Get(); target && !key.empty()) target->SetFloat(key, value);
}

// One step of an arm's smoothed direction: both components move toward their targets, then both
// parameters are written clamped to [-1, 1] (written every step, changed or not).
inline void SmoothArm(float& horizontal, float& vertical, float targetHorizontal, float targetVertical, float rate,
                      float deltaTime, const engine::Ref<engine::animation::Animator>& animator,
                      const std::string& horizontalKey, const std::string& verticalKey) {
  horizontal = Smooth(horizontal, targetHorizontal, rate, deltaTime);
  vertical = Smooth(vertical, targetVertical, rate, deltaTime);
  SetFloat(animator, horizontalKey, std::clamp(horizontal, -1.0f, 1.0f));
  SetFloat(animator, verticalKey, std::clamp(vertical, -1.0f, 1.0f));
}

}  // namespace ragduel::combat::detail
