#include "Effects.h"

#include <array>
#include <cmath>

namespace ragduel::tools::soundgen {
namespace {

constexpr double Rate = EffectRate;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * Rate), 0.0f); }

double TimeOf(std::size_t i) { return static_cast<double>(i) / Rate; }

struct Formant {
  double frequency;  // Hz
  double q;
  float gain;
};

// A voice: a glottal pulse train (a softened sawtooth with jitter) and some breath, shaped by
// parallel formant band-passes. `pitch(t)` gives the fundamental in Hz, `envelope(t)` the level.
template <class PitchFn, class EnvelopeFn>
Samples Voice(double seconds, const std::array<Formant, 3>& formants, float breath, std::uint64_t seed, PitchFn pitch,
              EnvelopeFn envelope) {
  Samples out = Silence(seconds);
  Noise noise(seed);
  std::array<Biquad, 3> filters;
  for (std::size_t f = 0; f < filters.size(); ++f) filters[f].BandPass(Rate, formants[f].frequency, formants[f].q);
  Biquad soften;
  soften.LowPass(Rate, 3000.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    phase += pitch(t) * (1.0 + 0.02 * noise.White()) / Rate;
    phase -= std::floor(phase);
    const float glottal = soften.Process(static_cast<float>(1.0 - 2.0 * phase)) + breath * noise.White();
    float voiced = 0.0f;
    for (std::size_t f = 0; f < filters.size(); ++f) voiced += formants[f].gain * filters[f].Process(glottal);
    out[i] = voiced * envelope(t);
  }
  return out;
}

}  // namespace

Samples MetalClash(int variant) {
  // A struck bar's inharmonic partials with their own decays, a ring-modulated FM shimmer, and a
  // bright noise scrape at the moment of contact.
  constexpr std::array<double, 6> ratios{1.0, 2.76, 5.40, 8.93, 13.34, 3.17};
  constexpr std::array<double, 6> decays{0.30, 0.22, 0.15, 0.10, 0.06, 0.25};
  const double base = variant == 0 ? 1180.0 : 1370.0;
  Samples out = Silence(0.7);
  Noise noise(0xC1A5 + static_cast<std::uint64_t>(variant));
  Biquad scrape;
  scrape.HighPass(Rate, 3500.0, 0.8);
  std::array<double, 6> phases{};
  for (double& p : phases) p = noise.Range(0.0f, 1.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    double ring = 0.0;
    for (std::size_t k = 0; k < ratios.size(); ++k)
      ring += std::sin(2.0 * Pi * (base * ratios[k] * t + phases[k])) * std::exp(-t / decays[k]) / (1.0 + k * 0.6);
    const double index = 3.0 * std::exp(-t / 0.05);
    const double fm = std::sin(2.0 * Pi * base * 0.5 * t + index * std::sin(2.0 * Pi * base * 1.414 * t));
    const float hit = scrape.Process(noise.White()) * AttackDecay(t, 0.0005, 0.012);
    out[i] = static_cast<float>(ring * AttackDecay(t, 0.001, 10.0) + 0.35 * fm * std::exp(-t / 0.08)) + 0.8f * hit;
  }
  Normalize(out, 0.85f);
  FadeEdges(out, Rate, 0.002);
  return out;
}

Samples BodyThud(int variant) {
  // A falling low sine (the body's mass), low-passed noise (cloth and flesh) and a short slap.
  const double start = variant == 0 ? 130.0 : 105.0;
  Samples out = Silence(0.35);
  Noise noise(0x7A0D + static_cast<std::uint64_t>(variant));
  Biquad dull, slap;
  dull.LowPass(Rate, 450.0, 0.7);
  slap.BandPass(Rate, 1600.0, 1.2);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    phase += (45.0 + (start - 45.0) * std::exp(-t / 0.04)) / Rate;
    const double body = std::sin(2.0 * Pi * phase) * AttackDecay(t, 0.002, 0.09);
    const float cloth = dull.Process(noise.White()) * AttackDecay(t, 0.001, 0.05);
    const float smack = slap.Process(noise.White()) * AttackDecay(t, 0.0005, 0.008);
    out[i] = static_cast<float>(body) + 1.5f * cloth + 0.6f * smack;
  }
  Normalize(out, 0.9f);
  FadeEdges(out, Rate, 0.002);
  return out;
}

Samples Whoosh(int variant) {
  // Noise through a band-pass whose centre rises and falls with the blade's speed.
  const double length = variant == 0 ? 0.38 : 0.30;
  const double peak = variant == 0 ? 1600.0 : 2100.0;
  Samples out = Silence(length);
  Noise noise(0x5317 + static_cast<std::uint64_t>(variant));
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double u = TimeOf(i) / length;  // 0..1 through the swing
    const double speed = std::pow(std::sin(Pi * u), 2.0);
    band.BandPass(Rate, 250.0 + peak * speed, 2.0);
    out[i] = band.Process(noise.White()) * static_cast<float>(speed);
  }
  Normalize(out, 0.7f);
  FadeEdges(out, Rate, 0.005);
  return out;
}

Samples Grunt(int variant) {
  // "uh" and "eh": short voiced bursts with a falling pitch.
  const std::array<Formant, 3> uh{{{640.0, 6.0, 1.0f}, {1190.0, 8.0, 0.5f}, {2390.0, 10.0, 0.25f}}};
  const std::array<Formant, 3> eh{{{530.0, 6.0, 1.0f}, {1840.0, 8.0, 0.45f}, {2480.0, 10.0, 0.25f}}};
  const double f0 = variant == 0 ? 135.0 : 165.0;
  Samples out = Voice(
      0.45, variant == 0 ? uh : eh, 0.15f, 0x6A17 + static_cast<std::uint64_t>(variant),
      [f0](double t) { return f0 * (1.0 - 0.25 * t); }, [](double t) { return AttackDecay(t, 0.025, 0.12); });
  Normalize(out, 0.85f);
  FadeEdges(out, Rate, 0.004);
  return out;
}

Samples DeathCry() {
  // A long "ah" whose pitch sinks and wavers as the breath runs out.
  const std::array<Formant, 3> ah{{{800.0, 5.0, 1.0f}, {1150.0, 7.0, 0.6f}, {2900.0, 10.0, 0.2f}}};
  Samples out = Voice(
      1.3, ah, 0.25f, 0xDEAD,
      [](double t) { return (175.0 - 80.0 * t) * (1.0 + 0.03 * t * std::sin(2.0 * Pi * 6.0 * t)); },
      [](double t) { return Gate(t, 0.04, 1.3, 0.6) * static_cast<float>(1.0 - 0.3 * t); });
  Normalize(out, 0.85f);
  FadeEdges(out, Rate, 0.004);
  return out;
}

Samples Footstep(int variant) {
  // Heel then toe: two low-passed noise taps and a faint low thump.
  Samples out = Silence(0.22);
  Noise noise(0xF007 + static_cast<std::uint64_t>(variant));
  Biquad grit;
  grit.LowPass(Rate, variant == 0 ? 900.0 : 1200.0, 0.9);
  const double toe = variant == 0 ? 0.045 : 0.055;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    const float taps = AttackDecay(t, 0.001, 0.025) + 0.6f * AttackDecay(t - toe, 0.001, 0.02);
    const double thump = std::sin(2.0 * Pi * 75.0 * t) * AttackDecay(t, 0.003, 0.04);
    out[i] = grit.Process(noise.White()) * taps + 0.5f * static_cast<float>(thump);
  }
  Normalize(out, 0.6f);
  FadeEdges(out, Rate, 0.002);
  return out;
}

Samples UiClick() {
  Samples out = Silence(0.05);
  Noise noise(0xC11C);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    out[i] = static_cast<float>(std::sin(2.0 * Pi * 2100.0 * t) * AttackDecay(t, 0.0005, 0.006)) +
             0.2f * noise.White() * AttackDecay(t, 0.0002, 0.0015);
  }
  Normalize(out, 0.6f);
  FadeEdges(out, Rate, 0.001);
  return out;
}

namespace {

// A pulse-wave note with a soft attack and release, mixed at `start` seconds.
void AddNote(Samples& out, double start, double length, double midi, double duty, float gain) {
  const double hz = MidiToHz(midi), increment = hz / Rate;
  const auto first = static_cast<std::size_t>(start * Rate);
  double phase = 0.0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = TimeOf(i) - start;
    if (t >= length) break;
    out[i] += gain * Gate(t, 0.005, length, 0.08) * Pulse(phase, increment, duty);
    phase += increment;
    phase -= std::floor(phase);
  }
}

}  // namespace

Samples VictoryStinger() {
  // C major arpeggio up to a held chord over a low C.
  Samples out = Silence(1.9);
  constexpr std::array<double, 4> run{72, 76, 79, 84};
  for (std::size_t k = 0; k < run.size(); ++k) AddNote(out, 0.12 * k, 0.14, run[k], 0.25, 0.5f);
  for (double note : {72.0, 76.0, 79.0, 84.0}) AddNote(out, 0.5, 1.3, note, 0.5, 0.22f);
  AddNote(out, 0.5, 1.3, 48.0, 0.5, 0.35f);
  Normalize(out, 0.8f);
  FadeEdges(out, Rate, 0.003);
  return out;
}

Samples DefeatStinger() {
  // A slow chromatic fall and a dark minor chord that dies away.
  Samples out = Silence(2.3);
  constexpr std::array<double, 4> fall{67, 66, 65, 64};
  for (std::size_t k = 0; k < fall.size(); ++k) AddNote(out, 0.32 * k, 0.34, fall[k], 0.125, 0.5f);
  for (double note : {52.0, 55.0, 59.0}) AddNote(out, 1.3, 1.0, note, 0.5, 0.25f);
  AddNote(out, 1.3, 1.0, 40.0, 0.5, 0.35f);
  Normalize(out, 0.8f);
  FadeEdges(out, Rate, 0.003);
  return out;
}

}  // namespace ragduel::tools::soundgen
