/*
 * Expands a 64-bit seed into four state words and steps them once per raw draw; the float and
 * integer ranges are computed from those draws. Results depend on the order and number of calls,
 * so an added draw shifts everything after it on the same generator.
 */
#include "engine/core/Random.h"

#include <utility>

#include "engine/core/Application.h"

namespace ragduel::engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances `seed` through its reference, so each word differs. That also rules out an
  // all-zero state, from which the generator would return only zeros, even for seed 0.
  for (auto& word : _state) word = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
  const std::uint64_t t = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 45);
  return result;
}

// The top 24 bits fit a float exactly, so nothing rounds up to 1: the largest result is
// 16777215/16777216.
float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits over [0, 1] inclusive, like an editor's "Random.Range(float, float)".
  const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, because a span such as INT_MIN to INT_MAX overflows int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span. For span 10 the six highest 64-bit values are redrawn, since
  // they would favour remainders 0 to 5.
  std::uint64_t draw;
  do draw = NextU64();
  while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

Random& Random::Engine() { return Application::Current().EngineRandom(); }
Random& Random::Shuffle() { return Application::Current().ShuffleRandom(); }
Random& Random::Effects() { return Application::Current().EffectsRandom(); }

}  // namespace ragduel::engine
