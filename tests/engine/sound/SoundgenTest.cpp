// The generated sounds: small enough to ship, repeatable byte for byte, and music that loops
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

// Binary mode keeps newline translation from changing the bytes. A file that cannot be opened
// reads as an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each entry of sounds.txt is three whitespace-separated fields, of which only the first, the file
// name, is kept. Names therefore cannot contain spaces, and reading stops at the first incomplete
// entry. An unreadable list gives an empty vector.
std::vector<std::string> ListedFiles(const std::filesystem::path& directory) {
  std::ifstream in(directory / "sounds.txt");
  std::vector<std::string> files;
  std::string file, frames, rate;
  while (in >> file >> frames >> rate) files.push_back(file);
  return files;
}

TEST(Soundgen, FilesAreSmallAndEveryNamedSoundExists) {
  const std::filesystem::path directory = RAGDUEL_SOUNDS_DIR;
  const auto files = ListedFiles(directory);
  for (const char* needed :
       {"hit_metal_1.wav", "hit_body_1.wav", "swing_1.wav", "hurt_1.wav", "death.wav", "footstep_1.wav", "ui_click.wav",
        "victory.wav", "defeat.wav", "music_fight.wav", "music_fight_2.wav", "music_lobby.wav"})
    EXPECT_NE(std::find(files.begin(), files.end(), needed), files.end()) << needed;
  std::uintmax_t total = 0;
  for (const auto& file : files) {
    // This overload of file_size throws when the file is absent, so a name that is listed without
    // its file fails the test too.
    const auto size = std::filesystem::file_size(directory / file);
    // Stereo music is twice the data of a mono track: 20 s at 22.05 kHz is about 1.7 MiB.
    EXPECT_LE(size, file.rfind("music_", 0) == 0 ? 2u << 20 : 1u << 20) << file;
    total += size;
  }
  EXPECT_LE(total, 8u << 20);
}

TEST(Soundgen, SoundsAreAudibleUnclippedAndMusicLoopsSeamlessly) {
  for (const auto& file : ListedFiles(RAGDUEL_SOUNDS_DIR)) {
    auto loaded = sound::AudioClip::Load(std::filesystem::path(RAGDUEL_SOUNDS_DIR) / file);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    const auto data = loaded.Value()->Data();
    int peak = 0, largestStep = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
      peak = std::max(peak, std::abs(int{data[i]}));
      if (i > 0) largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
    }
    // The peak must lie strictly between 8191, a quarter of full scale, and 32767. A single sample
    // at either end of the 16-bit range already counts as clipped.
    EXPECT_GT(peak, 32767 / 4) << file;
    EXPECT_LT(peak, 32767) << file;
    const int channels = loaded.Value()->Channels();
    if (file.rfind("music_", 0) == 0) {
      EXPECT_GE(loaded.Value()->Length(), 20.0f) << file;
      EXPECT_EQ(channels, 2) << file << ": the music is stereo";
      // Wrapping from the last frame to the first is no bigger a step than the music takes, and
      // the two channels differ (a stereo field, not mono twice).
      bool differ = false;
      for (int c = 0; c < channels; ++c) {
        // Neighbours in the interleaved data belong to different channels, so the step is measured
        // again per channel, one whole frame apart. For channel 1 of 2 the loop starts at i = 3
        // and compares data[3] with data[1].
        largestStep = 0;
        for (std::size_t i = static_cast<std::size_t>(channels + c); i < data.size(); i += channels)
          largestStep = std::max(largestStep, std::abs(data[i] - data[i - channels]));
        EXPECT_LE(std::abs(data[c] - data[data.size() - channels + c]), largestStep) << file << " channel " << c;
      }
      // One frame whose left and right differ by more than 1000 is enough, and the scan stops
      // there.
      for (std::size_t i = 0; i + 1 < data.size() && !differ; i += 2) differ = std::abs(data[i] - data[i + 1]) > 1000;
      EXPECT_TRUE(differ) << file;
    } else {
      EXPECT_EQ(channels, 1) << file << ": effects are mono, so they can be placed";
      EXPECT_LE(loaded.Value()->Length(), 3.0f) << file;
    }
  }
}

// The fresh run is compared with the shipped files, not with a second run, so a change to the
// generator's output also needs the shipped sounds regenerated.
TEST(Soundgen, OutputIsTheSameBytesOnEveryRun) {
  engine::TemporaryDirectory directory("soundgen");
  // The quotes keep paths with spaces whole; the argument is the directory the generator writes
  // to.
  const std::string command = std::string("\"") + RAGDUEL_SOUNDGEN + "\" \"" + directory.Path().string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto files = ListedFiles(RAGDUEL_SOUNDS_DIR);
  ASSERT_EQ(ListedFiles(directory.Path()), files);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
  for (const auto& file : files)
    EXPECT_TRUE(Bytes(directory.Path() / file) == Bytes(std::filesystem::path(RAGDUEL_SOUNDS_DIR) / file)) << file;
}

}  // namespace
}  // namespace ragduel::testing
