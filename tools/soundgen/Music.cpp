#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ragduel::tools::soundgen {
namespace {

constexpr double Rate = MusicRate;

using Chord = std::array<int, 3>;  // MIDI notes, root first

// One loop being written: beats are converted to sample positions here.
class Score {
 public:
  Score(double bpm, int bars)
      : _beat(60.0 / bpm), _out(static_cast<std::size_t>(std::lround(bars * 4 * _beat * Rate))) {}

  double Beat() const { return _beat; }  // seconds
  void Add(double beat, const Samples& note, float gain) {
    MixWrapped(_out, note, static_cast<std::size_t>(std::lround(beat * _beat * Rate)), gain);
  }
  Samples Finish(float peak) {
    for (float& s : _out) s = std::tanh(s * 1.1f);
    Normalize(_out, peak);
    return std::move(_out);
  }

 private:
  double _beat;
  Samples _out;
};

Samples Empty(double seconds) { return Samples(static_cast<std::size_t>(seconds * Rate), 0.0f); }

// One oscillator note: `wave(phase, increment)` gives the waveform, gated with a short attack,
// a release after `seconds`, and an exponential decay of time constant `decay`.
template <class Wave>
Samples OscillatorNote(double midi, double seconds, double release, double decay, Wave wave) {
  Samples out = Empty(seconds + release);
  const double increment = MidiToHz(midi) / Rate;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    out[i] = Gate(t, 0.004, seconds + release, release) * AttackDecay(t, 0.0, decay) * wave(phase, increment);
    phase += increment;
    phase -= std::floor(phase);
  }
  return out;
}

Samples PulseNote(double midi, double seconds, double duty, double release) {
  return OscillatorNote(midi, seconds, release, 0.6, [duty](double p, double inc) { return Pulse(p, inc, duty); });
}

Samples TriangleNote(double midi, double seconds, double release, double decay) {
  return OscillatorNote(midi, seconds, release, decay, [](double p, double) { return Triangle(p); });
}

// Three detuned pulse waves through a low-pass: a soft, wide chord tone.
Samples PadNote(double midi, double seconds) {
  Samples out = Empty(seconds + 1.5);
  Biquad warm;
  warm.LowPass(Rate, 1100.0, 0.7);
  constexpr std::array<double, 3> detune{-0.08, 0.0, 0.07};  // semitones
  std::array<double, 3> phases{0.0, 0.33, 0.66};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    float sum = 0.0f;
    for (std::size_t k = 0; k < detune.size(); ++k) {
      const double increment = MidiToHz(midi + detune[k]) / Rate;
      sum += Pulse(phases[k], increment, 0.5);
      phases[k] += increment;
      phases[k] -= std::floor(phases[k]);
    }
    out[i] = warm.Process(sum / 3.0f) * Gate(t, 0.6, seconds + 1.5, 1.5);
  }
  return out;
}

Samples Kick() {
  Samples out = Empty(0.25);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    phase += (48.0 + 110.0 * std::exp(-t / 0.03)) / Rate;
    out[i] = static_cast<float>(std::sin(2.0 * Pi * phase)) * AttackDecay(t, 0.001, 0.08);
  }
  return out;
}

Samples Snare(std::uint64_t seed) {
  Samples out = Empty(0.2);
  Noise noise(seed);
  Biquad band;
  band.BandPass(Rate, 1900.0, 0.9);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    out[i] = band.Process(noise.White()) * AttackDecay(t, 0.001, 0.06) +
             0.4f * static_cast<float>(std::sin(2.0 * Pi * 185.0 * t)) * AttackDecay(t, 0.001, 0.04);
  }
  return out;
}

Samples Hat(std::uint64_t seed, double decay) {
  Samples out = Empty(0.12);
  Noise noise(seed);
  Biquad high;
  high.HighPass(Rate, 6500.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = high.Process(noise.White()) * AttackDecay(static_cast<double>(i) / Rate, 0.0005, decay);
  return out;
}

// The chord tone nearest to `from` after a small step up or down.
int NextMelodyNote(int from, const Chord& chord, Noise& noise) {
  const int step = static_cast<int>(std::floor(noise.Range(-4.0f, 5.0f)));
  const int target = std::clamp(from + step, 69, 86);
  int best = target, bestDistance = 100;
  for (int octave = 0; octave < 4; ++octave)
    for (int note : chord) {
      const int candidate = note + 12 * octave;
      if (candidate < 69 || candidate > 86) continue;
      if (std::abs(candidate - target) < bestDistance) {
        best = candidate;
        bestDistance = std::abs(candidate - target);
      }
    }
  return best;
}

}  // namespace

Samples FightTrack() {
  const std::array<Chord, 12> bars{{{57, 60, 64},
                                    {53, 57, 60},
                                    {48, 52, 55},
                                    {55, 59, 62},
                                    {57, 60, 64},
                                    {53, 57, 60},
                                    {48, 52, 55},
                                    {55, 59, 62},
                                    {50, 53, 57},
                                    {57, 60, 64},
                                    {53, 57, 60},
                                    {52, 56, 59}}};
  // Which eighth notes of a bar the lead plays (1) or rests on (0).
  constexpr std::array<int, 8> rhythm{1, 0, 1, 1, 0, 1, 1, 1};
  Score score(144.0, static_cast<int>(bars.size()));
  Noise melody(0xF16B7);
  const double eighth = score.Beat() / 2.0;
  const Samples kick = Kick(), snare = Snare(0x5A4E), hat = Hat(0x4A7, 0.02);
  int lead = 76;
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    const Chord& chord = bars[bar];
    const double first = 4.0 * static_cast<double>(bar);
    for (int e = 0; e < 8; ++e) {
      const double beat = first + 0.5 * e;
      const int bass = chord[0] - 12 + ((e % 4 == 2) ? 12 : 0);
      score.Add(beat, TriangleNote(bass, eighth * 0.9, 0.02, 0.5), 0.55f);
      if (rhythm[static_cast<std::size_t>(e)]) {
        lead = NextMelodyNote(lead, chord, melody);
        score.Add(beat, PulseNote(lead, eighth * 0.8, 0.25, 0.05), 0.22f);
      }
      score.Add(beat, hat, e % 2 ? 0.12f : 0.2f);
    }
    score.Add(first, kick, 0.8f);
    score.Add(first + 2.0, kick, 0.8f);
    if (bar % 2 == 1) score.Add(first + 2.5, kick, 0.6f);
    score.Add(first + 1.0, snare, 0.45f);
    score.Add(first + 3.0, snare, 0.45f);
  }
  return score.Finish(0.8f);
}

Samples LobbyTrack() {
  // Cmaj7 Am7 Fmaj7 G6, twice; the fourth chord tone colours the pad.
  const std::array<std::array<int, 4>, 4> chords{
      {{48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 52}}};
  constexpr int Bars = 8;
  Score score(90.0, Bars);
  const double barSeconds = 4.0 * score.Beat();
  constexpr std::array<int, 8> arpeggio{0, 1, 2, 3, 2, 3, 1, 2};  // chord tone per eighth
  for (int bar = 0; bar < Bars; ++bar) {
    const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
    const double first = 4.0 * bar;
    for (int note : chord) score.Add(first, PadNote(note + 12, barSeconds), 0.12f);
    score.Add(first, TriangleNote(chord[0] - 12, 2.0 * score.Beat(), 0.3, 1.2), 0.45f);
    score.Add(first + 2.0, TriangleNote(chord[0] - 5, 2.0 * score.Beat(), 0.3, 1.2), 0.35f);
    for (int e = 0; e < 8; ++e) {
      const int note = chord[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(e)])] + 24;
      score.Add(first + 0.5 * e, TriangleNote(note, score.Beat() * 0.4, 0.25, 0.35), 0.16f);
      if (e % 2 == 1) score.Add(first + 0.5 * e, Hat(0x5AA + static_cast<std::uint64_t>(e), 0.045), 0.05f);
    }
  }
  return score.Finish(0.7f);
}

}  // namespace ragduel::tools::soundgen
