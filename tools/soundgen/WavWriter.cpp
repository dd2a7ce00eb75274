/*
 * Builds the complete WAV image in memory, header first and then the samples, and writes it to
 * disk in one call. Numbers are split into bytes by shifting, so the output is little-endian on
 * any host.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace ragduel::tools::soundgen {
namespace {

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& samples, int rate, int channels, std::string& error) {
  // Counts samples of all channels, so stereo needs no extra factor: 2 stereo frames are 4
  // samples, 8 bytes.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  const auto frameBytes = static_cast<std::uint16_t>(2 * channels);
  PutU16(bytes, static_cast<std::uint16_t>(channels));
  PutU32(bytes, static_cast<std::uint32_t>(rate));
  PutU32(bytes, static_cast<std::uint32_t>(rate) * frameBytes);  // bytes per second
  PutU16(bytes, frameBytes);
  PutU16(bytes, 16);  // bits per sample
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  for (float s : samples) {
    // Clamping prevents overflow of 16 bits; -1.0 becomes -32767, stored as 0x8001.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(bytes, static_cast<std::uint16_t>(v));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so the single check below catches open, write and flush failures alike.
  out.close();
  if (!out) {
    error = file.string() + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace ragduel::tools::soundgen
