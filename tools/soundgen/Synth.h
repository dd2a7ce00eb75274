#pragma once
// Small building blocks of the sound generator: a seeded noise source, filters, envelopes and
// oscillators. Everything is a plain function of its inputs and seed, so the generated files are
// the same bytes on every build. Times are seconds, frequencies Hz, samples floats in [-1, 1].
#include <cstdint>
#include <vector>

namespace ragduel::tools::soundgen {

using Samples = std::vector<float>;

constexpr double Pi = 3.14159265358979323846;

// xorshift64*: our own generator, so no standard library's distribution changes the output.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  float White();                      // uniform in [-1, 1)
  float Range(float min, float max);  // uniform in [min, max)

 private:
  std::uint64_t _state;
};

// RBJ biquad; set its shape once, then run it sample by sample (it may be re-tuned each sample).
class Biquad {
 public:
  void LowPass(double rate, double frequency, double q);
  void HighPass(double rate, double frequency, double q);
  void BandPass(double rate, double frequency, double q);  // 0 dB peak gain
  float Process(float x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Linear attack, then exponential decay with time constant `decay`.
float AttackDecay(double t, double attack, double decay);
// Attack, hold at 1, linear release to 0 at `length`; 0 outside.
float Gate(double t, double attack, double length, double release);
// Naive-free pulse wave with PolyBLEP edges; `phase` in [0, 1), `increment` = frequency / rate.
float Pulse(double phase, double increment, double duty);
float Triangle(double phase);
double MidiToHz(double note);

// Scales to the given peak (nothing for silence).
void Normalize(Samples& samples, float peak);
// Short linear fades at both ends so no file starts or stops with a click.
void FadeEdges(Samples& samples, double rate, double seconds);
// Adds `source` into `target` from `start`, wrapping past the end (for seamless loops).
void MixWrapped(Samples& target, const Samples& source, std::size_t start, float gain);

}  // namespace ragduel::tools::soundgen
