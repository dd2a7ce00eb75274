/*
 * Generates and shapes sound one sample at a time: noise and oscillators supply the raw signal,
 * envelopes return gains to multiply it by, and the biquad filters its spectrum. Noise and Biquad
 * carry state from call to call, so their samples must be produced in order, while the oscillators
 * and envelopes depend only on their arguments and the caller advances phase and time. The buffer
 * functions at the end work in place on whole rendered sounds.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace ragduel::tools::soundgen {

float Noise::White() {
  _state ^= _state >> 12;
  _state ^= _state << 25;
  _state ^= _state >> 27;
  // The top 24 bits fit a float's precision exactly, so 0 maps to -1, 2^23 to 0, and 1 is never
  // reached.
  const std::uint64_t bits = (_state * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits
  return static_cast<float>(bits) / static_cast<float>(1u << 23) - 1.0f;
}

float Noise::Range(float min, float max) { return min + (White() * 0.5f + 0.5f) * (max - min); }

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 here lets Process leave it out. The sample history is untouched, so re-tuning
  // mid-sound keeps the filter running.
  _b0 = b0 / a0;
  _b1 = b1 / a0;
  _b2 = b2 / a0;
  _a1 = a1 / a0;
  _a2 = a2 / a0;
}

void Biquad::LowPass(double rate, double frequency, double q) {
  // The cap keeps the cutoff below half the sample rate, where sin(w) and with it alpha would drop
  // to 0.
  const double w = 2.0 * Pi * std::min(frequency, rate * 0.45) / rate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double rate, double frequency, double q) {
  const double w = 2.0 * Pi * std::min(frequency, rate * 0.45) / rate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(double rate, double frequency, double q) {
  const double w = 2.0 * Pi * std::min(frequency, rate * 0.45) / rate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
  const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  // Older values shift first; the reverse order would overwrite them.
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return static_cast<float>(y);
}

float AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Gate(double t, double attack, double length, double release) {
  if (t < 0 || t >= length) return 0.0f;
  const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // The release ends at `length` rather than starting there: with length 1.0 and release 0.25, the
  // gain at 0.875 is 0.5.
  const double out = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return static_cast<float>(in * out);
}

namespace {
// The PolyBLEP correction around a discontinuity at phase 0.
double Blep(double phase, double increment) {
  // Just after the edge this starts at -1 and just before it reaches +1, so a jump from -1 to 1
  // meets at 0.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Pulse(double phase, double increment, double duty) {
  double value = phase < duty ? 1.0 : -1.0;
  value += Blep(phase, increment);
  // Shifts the falling edge to phase 0; adding 1 first keeps fmod's argument from going negative.
  value -= Blep(std::fmod(phase + 1.0 - duty, 1.0), increment);
  return static_cast<float>(value);
}

float Triangle(double phase) { return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); }

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Normalize(Samples& samples, float peak) {
  float max = 0.0f;
  for (float s : samples) max = std::max(max, std::fabs(s));
  if (max <= 0.0f) return;
  const float gain = peak / max;
  for (float& s : samples) s *= gain;
}

void FadeEdges(Samples& samples, double rate, double seconds) {
  // Half the length at most, so the two fades never overlap.
  const std::size_t n = std::min(samples.size() / 2, static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

void MixWrapped(Samples& target, const Samples& source, std::size_t start, float gain) {
  if (target.empty()) return;
  // With 10 target samples and start 8, source[3] lands at index 1; a source longer than the
  // target wraps repeatedly.
  for (std::size_t i = 0; i < source.size(); ++i) target[(start + i) % target.size()] += source[i] * gain;
}

}  // namespace ragduel::tools::soundgen
