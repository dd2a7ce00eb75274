// Decoding clips: the generated sounds, and files that cannot be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoundFixture.h"

namespace ragduel::testing {
namespace {

// One entry of sounds.txt: file name, length in sample frames and sample rate, separated by white
// space, so a file name cannot contain spaces.
struct ManifestEntry {
  std::string file;
  std::int64_t frames;
  int rate;
};

std::vector<ManifestEntry> ReadManifest(const std::filesystem::path& directory) {
  // A missing manifest gives an empty list rather than an error; the caller's check on the number
  // of entries catches it. Reading stops at the first entry that does not parse, and that entry is
  // not added.
  std::ifstream in(directory / "sounds.txt");
  std::vector<ManifestEntry> entries;
  ManifestEntry entry;
  while (in >> entry.file >> entry.frames >> entry.rate) entries.push_back(entry);
  return entries;
}

// A PCM WAV with any header values, to make files libsndfile reads but we must refuse.
std::string Wav(int channels, int rate, int bits, const std::vector<std::int16_t>& samples) {
  std::ostringstream out;
  // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
  // this relies on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Samples are stored as 16 bits whatever the bits argument says; that argument only changes the
  // header.
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame. Three channels of 16 bits at 22050 Hz give 132300 and
  // 6.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  out << "data";
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return out.str();
}

TEST(AudioClipLoad, GeneratedSoundsDecodeWithTheirLengthAndRate) {
  const auto entries = ReadManifest(RAGDUEL_SOUNDS_DIR);
  // Without this a missing or cut-off manifest would leave the loop little or nothing to check,
  // and the test would pass.
  ASSERT_GE(entries.size(), 10u);
  for (const ManifestEntry& entry : entries) {
    auto clip = sound::AudioClip::Load(std::filesystem::path(RAGDUEL_SOUNDS_DIR) / entry.file);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
    const auto& c = *clip.Value();
    EXPECT_EQ(c.Name(), entry.file);
    // Effects are mono (placed in 3D), the music stereo.
    EXPECT_EQ(c.Channels(), entry.file.rfind("music_", 0) == 0 ? 2 : 1) << entry.file;
    EXPECT_EQ(c.Frequency(), entry.rate) << entry.file;
    EXPECT_EQ(c.Samples(), entry.frames) << entry.file;
    // The cast comes before the division, which would otherwise drop the fraction of a second.
    EXPECT_NEAR(c.Length(), static_cast<double>(entry.frames) / entry.rate, 1e-4) << entry.file;
  }
}

TEST(AudioClipLoad, UnusableFilesAreErrorsNamingTheFileAndReason) {
  engine::TemporaryDirectory directory("sound-test");
  struct Case {
    const char* file;
    std::string bytes;  // empty: the file is not created
    const char* reason;
  };
  // 18 samples make 6 whole frames of 3 channels, so the channel count is the only thing wrong
  // with that file.
  const std::vector<std::int16_t> sixFrames(18, 1000);
  const Case cases[] = {
      {"missing.wav", "", ": cannot read audio: "},
      {"garbage.wav", std::string(200, '\x5A'), ": cannot read audio: "},
      {"three.wav", Wav(3, 22050, 16, sixFrames), ": channels: expected 1 or 2, got 3"},
      {"empty.wav", Wav(1, 22050, 16, {}), ": samples: expected at least one sample frame, got none"},
  };
  for (const Case& c : cases) {
    const auto path = directory.Path() / c.file;
    // The empty.wav case is still written, because a WAV without samples has its 44 header bytes.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    auto clip = sound::AudioClip::Load(path);
    ASSERT_FALSE(clip.Ok()) << c.file;
    // A match at position 0 means the message starts with the path. The reason is only searched
    // for, which leaves the decoder's own wording after "cannot read audio: " open.
    EXPECT_EQ(clip.ErrorMessage().rfind(path.string(), 0), 0u) << clip.ErrorMessage();
    EXPECT_NE(clip.ErrorMessage().find(c.reason), std::string::npos) << clip.ErrorMessage();
  }
}

TEST(AudioClipLoad, StereoFilesKeepBothChannelsInterleaved) {
  engine::TemporaryDirectory directory("sound-test");
  const auto path = directory.Path() / "stereo.wav";
  std::ofstream(path, std::ios::binary) << Wav(2, 48000, 16, {100, -100, 200, -200, 300, -300});
  auto clip = sound::AudioClip::Load(path);
  ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
  EXPECT_EQ(clip.Value()->Channels(), 2);
  // Samples counts frames, not single values: 6 values in 2 channels are 3.
  EXPECT_EQ(clip.Value()->Samples(), 3);
  EXPECT_EQ(std::vector<std::int16_t>(clip.Value()->Data().begin(), clip.Value()->Data().end()),
            (std::vector<std::int16_t>{100, -100, 200, -200, 300, -300}));
}

TEST(AudioClipFromSamples, FloatSamplesAreClampedAndNanBecomesSilence) {
  const float samples[] = {0.0f, 1.0f, -1.0f, 2.5f, -7.0f, NAN, 0.5f};
  auto clip = sound::AudioClip::FromFloatSamples("made", samples, 1, 8000);
  // Values are limited to the range -1 to 1 and scaled by 32767, so -7 gives -32767 and never
  // -32768. 0.5 becomes 16383.5 and rounds to 16384.
  EXPECT_EQ(std::vector<std::int16_t>(clip->Data().begin(), clip->Data().end()),
            (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0, 16384}));
  EXPECT_FLOAT_EQ(clip->Length(), 7.0f / 8000.0f);
}

}  // namespace
}  // namespace ragduel::testing
