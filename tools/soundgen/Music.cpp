#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ragduel::tools::soundgen {
namespace {

constexpr double Rate = MusicRate;

using Chord = std::array<int, 3>;  // MIDI notes, root first

// One stereo loop being written: beats are converted to sample positions here, and each note is
// placed in the stereo field by `pan` (-1 left, 0 centre, +1 right; constant power).
class Score {
 public:
  Score(double bpm, int bars)
      : _beat(60.0 / bpm),
        _left(static_cast<std::size_t>(std::lround(bars * 4 * _beat * Rate))),
        _right(_left.size()) {}

  double Beat() const { return _beat; }  // seconds
  void Add(double beat, const Samples& note, float gain, float pan = 0.0f) {
    const auto start = static_cast<std::size_t>(std::lround(beat * _beat * Rate));
    const double angle = (static_cast<double>(std::clamp(pan, -1.0f, 1.0f)) + 1.0) * Pi / 4.0;
    MixWrapped(_left, note, start, gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0)));
    MixWrapped(_right, note, start, gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0)));
  }
  // Interleaved stereo, softly saturated and scaled to `peak`.
  Samples Finish(float peak) {
    Samples out(2 * _left.size());
    for (std::size_t i = 0; i < _left.size(); ++i) {
      out[2 * i] = std::tanh(_left[i] * 1.1f);
      out[2 * i + 1] = std::tanh(_right[i] * 1.1f);
    }
    Normalize(out, peak);
    return out;
  }

 private:
  double _beat;
  Samples _left, _right;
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

// The fight's chiptune over 12 bars of `bars`: bass and kick in the middle, the lead to the right,
// the hats to the left, the snare a little right.
Samples FightLoop(const std::array<Chord, 12>& bars, const std::array<int, 8>& rhythm, std::uint64_t melodySeed) {
  Score score(144.0, static_cast<int>(bars.size()));
  Noise melody(melodySeed);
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
        score.Add(beat, PulseNote(lead, eighth * 0.8, 0.25, 0.05), 0.22f, 0.45f);
        // A quiet echo of the lead on the other side, an eighth later: width without a new part.
        score.Add(beat + 0.5, PulseNote(lead, eighth * 0.8, 0.25, 0.05), 0.08f, -0.7f);
      }
      score.Add(beat, hat, e % 2 ? 0.12f : 0.2f, -0.5f);
    }
    score.Add(first, kick, 0.8f);
    score.Add(first + 2.0, kick, 0.8f);
    if (bar % 2 == 1) score.Add(first + 2.5, kick, 0.6f);
    score.Add(first + 1.0, snare, 0.45f, 0.2f);
    score.Add(first + 3.0, snare, 0.45f, 0.2f);
  }
  return score.Finish(0.8f);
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
  return FightLoop(bars, {1, 0, 1, 1, 0, 1, 1, 1}, 0xF16B7);
}

Samples FightTrackTwo() {
  // The same key, darker: D minor and its neighbours, a busier lead.
  const std::array<Chord, 12> bars{{{50, 53, 57},
                                    {46, 50, 53},
                                    {48, 52, 55},
                                    {45, 49, 52},
                                    {50, 53, 57},
                                    {46, 50, 53},
                                    {43, 46, 50},
                                    {45, 49, 52},
                                    {50, 53, 57},
                                    {53, 57, 60},
                                    {48, 52, 55},
                                    {45, 49, 52}}};
  return FightLoop(bars, {1, 1, 0, 1, 1, 0, 1, 1}, 0xD0E11);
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
    // The pad's four tones spread across the field.
    for (std::size_t k = 0; k < chord.size(); ++k)
      score.Add(first, PadNote(chord[k] + 12, barSeconds), 0.12f, -0.75f + 0.5f * static_cast<float>(k));
    score.Add(first, TriangleNote(chord[0] - 12, 2.0 * score.Beat(), 0.3, 1.2), 0.45f);
    score.Add(first + 2.0, TriangleNote(chord[0] - 5, 2.0 * score.Beat(), 0.3, 1.2), 0.35f);
    for (int e = 0; e < 8; ++e) {
      const int note = chord[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(e)])] + 24;
      score.Add(first + 0.5 * e, TriangleNote(note, score.Beat() * 0.4, 0.25, 0.35), 0.16f, e % 2 ? 0.5f : -0.5f);
      if (e % 2 == 1) score.Add(first + 0.5 * e, Hat(0x5AA + static_cast<std::uint64_t>(e), 0.045), 0.05f, 0.3f);
    }
  }
  return score.Finish(0.7f);
}

}  // namespace ragduel::tools::soundgen
