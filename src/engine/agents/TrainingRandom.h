#pragma once
// TrainingRandom: the trainer's own generator (SplitMix64). Its whole state is one integer, so a
// checkpoint restores it exactly, and its distributions are ours, so a seed repeats on every
// standard library.
#include <cmath>
#include <cstdint>

namespace ragduel::engine::agents {

class TrainingRandom {
 public:
  explicit TrainingRandom(std::uint64_t seed = 0) : _state(seed) {}

  std::uint64_t NextU64() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1), 53 bits.
  double Uniform() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }
  // Uniform integer in [0, count), count >= 1 (Lemire's multiply: a bias of count / 2^64).
  std::uint64_t Below(std::uint64_t count) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(NextU64()) * count) >> 64);
  }
  // Standard normal (Box-Muller; one of the pair is dropped so the stream stays simple).
  double Normal() {
    const double u = 1.0 - Uniform();  // in (0, 1]
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

  std::uint64_t State() const { return _state; }
  void SetState(std::uint64_t state) { _state = state; }

 private:
  std::uint64_t _state;
};

}  // namespace ragduel::engine::agents
