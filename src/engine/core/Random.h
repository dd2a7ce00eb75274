#pragma once
// Seedable random numbers with our own distributions, so a seed gives the same sequence on every
// standard library. The application holds the engine generator, the shared shuffle generator and
// the effects generator (what only looks: particles of effects, never the fight's own draws).
#include <cstdint>

namespace ragduel::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  // Uniform in [0, 1).
  float Value();
  // Uniform float in [min, max]; max < min swaps them.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);

  // The current application's generators.
  static Random& Engine();
  static Random& Shuffle();
  static Random& Effects();

 private:
  std::uint64_t _state[4];
};

}  // namespace ragduel::engine
