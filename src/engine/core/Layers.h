#pragma once
// 32 layers by index; a LayerMask is a set of them as bits.
#include <cstdint>
#include <initializer_list>

namespace ragduel::engine {

inline constexpr int LayerCount = 32;
inline constexpr int DefaultLayer = 0;

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) mask.bits |= 1u << layer;
    return mask;
  }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < LayerCount && (bits >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace ragduel::engine
