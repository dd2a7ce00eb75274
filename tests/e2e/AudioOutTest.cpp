// What a seeded headless duel sounds like, read back from its --audio-out file: the mix the
// player would hear, on the simulated clock; and a broken sound install refused at start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A RIFF/WAVE file of 32-bit float samples, read chunk by chunk.
Wav ReadFloatWav(const std::string& bytes) {
  Wav wav;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 4);
    const std::uint32_t size = u32(at + 4);
    if (tag == "fmt ") {
      EXPECT_EQ(u16(at + 8), 3) << "IEEE float samples";
      wav.channels = u16(at + 10);
      wav.rate = static_cast<int>(u32(at + 12));
    } else if (tag == "data") {
      wav.samples.resize(std::min<std::size_t>(size, bytes.size() - at - 8) / sizeof(float));
      if (!wav.samples.empty()) std::memcpy(wav.samples.data(), bytes.data() + at + 8, wav.samples.size() * sizeof(float));
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

// The whole duel, heard: sound from the first frames on, no clipping, the music never drops out
// (not even where one track gives way to the next, 20 s in), and the two channels differ (the
// music is stereo, the fighters placed left and right). A second run writes the same bytes. Four
// duels in a row, as one duel at level 1 is over before the first track ends.
TEST(AudioOut, ASeededDuelWritesTheMixItWouldPlayAndTheSameFileEveryTime) {
  engine::TemporaryDirectory folder("ragduel-audio-out");
  const auto run = [&](const std::string& name) {
    const std::string file = (folder.Path() / name).string();
    auto result =
        RunProcess(RAGDUEL_GAME, {"--simulate", "4", "--seed", "1", "--time-limit", "40", "--audio-out", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
    return Bytes(file);
  };
  const std::string first = run("first.wav");
  const Wav wav = ReadFloatWav(first);
  ASSERT_EQ(wav.channels, 2);
  ASSERT_GT(wav.rate, 0);
  const std::size_t frames = wav.samples.size() / 2;
  ASSERT_GT(frames, static_cast<std::size_t>(wav.rate) * 21) << "a duel longer than the first track";

  float peak = 0.0f;
  double energy[2] = {0.0, 0.0};
  for (std::size_t i = 0; i < wav.samples.size(); ++i) {
    peak = std::max(peak, std::abs(wav.samples[i]));
    energy[i % 2] += static_cast<double>(wav.samples[i]) * wav.samples[i];
  }
  EXPECT_GT(Db(peak), -20.0) << "not silent";
  EXPECT_LE(Db(peak), -1.0) << "headroom: the peak stays at -1 dBFS or below";

  // 10 ms windows from the music's first audible one to the end of the duel.
  const std::size_t window = static_cast<std::size_t>(wav.rate) / 100;
  std::vector<double> rms;
  for (std::size_t f = 0; f + window <= frames; f += window) {
    double sum = 0.0;
    for (std::size_t i = 2 * f; i < 2 * (f + window); ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
    rms.push_back(std::sqrt(sum / static_cast<double>(2 * window)));
  }
  std::size_t start = 0;
  while (start < rms.size() && Db(rms[start]) < -60.0) ++start;
  EXPECT_LT(start * 10, 500u) << "the music starts with the duel (ms)";
  for (std::size_t w = start; w < rms.size(); ++w) ASSERT_GE(Db(rms[w]), -60.0) << "a drop-out at " << w * 10 << " ms";

  EXPECT_GT(energy[0], 0.0);
  EXPECT_GT(energy[1], 0.0);
  EXPECT_GT(std::abs(10.0 * std::log10(energy[0] / energy[1])), 0.1) << "left and right carry different sound";

  EXPECT_TRUE(run("second.wav") == first) << "a seeded run writes the same file";
}

TEST(AudioOut, ASoundThatCannotBeReadStopsTheStartInOneLine) {
  engine::TemporaryDirectory sounds("ragduel-broken-sounds");
  for (const auto& entry : std::filesystem::directory_iterator(RAGDUEL_SOUNDS_DIR))
    if (entry.path().filename() != "swing_2.wav")
      std::filesystem::copy_file(entry.path(), sounds.Path() / entry.path().filename());
  std::ofstream(sounds.Path() / "footstep_1.wav") << "garbage";
  const char* before = std::getenv("RAGDUEL_SOUNDS_DIR");
  const std::string saved = before ? before : "";
  setenv("RAGDUEL_SOUNDS_DIR", sounds.Path().c_str(), 1);
  auto result = RunProcess(RAGDUEL_GAME, {"--simulate", "1", "--seed", "1"});
  if (before)
    setenv("RAGDUEL_SOUNDS_DIR", saved.c_str(), 1);
  else
    unsetenv("RAGDUEL_SOUNDS_DIR");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out.find("duel 1"), std::string::npos) << "no duel without its sounds";
  int errorLines = 0;
  std::string line;
  for (std::istringstream lines(result.err); std::getline(lines, line);)
    if (line.find("[error]") != std::string::npos) {
      ++errorLines;
      EXPECT_NE(line.find("content/catalog.json: 2 sounds cannot be played"), std::string::npos) << line;
      EXPECT_NE(line.find("sounds/swing_2 ("), std::string::npos) << line;
      EXPECT_NE(line.find("sounds/footstep_1 ("), std::string::npos) << line;
    }
  EXPECT_EQ(errorLines, 1) << result.err;
}

// The saved volumes hold from the game's first sound: with the master volume saved at 0 the whole
// mix is silent, and the same start with --master-volume 1 for that run is heard (the file kept).
TEST(AudioOut, TheSavedVolumesHoldFromTheFirstSoundAndAFlagOverridesThem) {
  engine::TemporaryDirectory folder("ragduel-audio-settings");
  const auto config = folder.Path() / "config";
  std::filesystem::create_directories(config);
  const std::string kept = "{\"masterVolume\": 0}";
  std::ofstream(config / "settings.json") << kept;
  const auto peak = [&](const std::string& name, std::vector<std::string> flags) {
    const std::string file = (folder.Path() / name).string();
    std::vector<std::string> args{"--headless", "--frames", "300", "--seed", "1", "--data-dir",
                                  (folder.Path() / name).string() + ".data", "--config-dir", config.string(),
                                  "--audio-out", file};
    args.insert(args.end(), flags.begin(), flags.end());
    auto result = RunProcess(RAGDUEL_GAME, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    float loudest = 0.0f;
    for (const float sample : ReadFloatWav(Bytes(file)).samples) loudest = std::max(loudest, std::abs(sample));
    return loudest;
  };
  EXPECT_EQ(peak("saved.wav", {}), 0.0f);
  EXPECT_GT(peak("flag.wav", {"--master-volume", "1"}), 0.01f);
  EXPECT_EQ(Bytes(config / "settings.json"), kept);
}

}  // namespace
}  // namespace ragduel::testing
