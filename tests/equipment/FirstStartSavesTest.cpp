/*
 * Runs the game twice, headless, on one temporary data directory and compares the saves on disk.
 * After the first run each save must match its golden file byte for byte, and its stamp is kept.
 * After the second run the stamps must be unchanged, which is why both runs share the directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

namespace fs = std::filesystem;

// What the equipment and customization managers write on a first start; the tutorial writes
// nothing until a sequence is passed.
const char* const Keys[] = {"Equipments", "EquipmentsViewedIds", "Customization"};

// A file that can't be opened reads as an empty string, not an error, so the test asserts that the
// save exists before comparing.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Inode and modification time: a rewrite replaces the file, even with the same bytes.
std::pair<ino_t, std::int64_t> Stamp(const fs::path& file) {
  struct stat info {};
  // A missing file stamps as zeros, so a save lost in the second run still differs from its stored
  // stamp.
  if (::stat(file.c_str(), &info) != 0) return {};
  // Seconds and nanoseconds join in one 64-bit count: 2 s and 5 ns give 2000000005, so changes
  // within one second can show.
  return {info.st_ino, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

TEST(EquipmentFirstStart, WritesTheDefaultLookAndEquipmentOnceAndASecondRunReadsThem) {
  engine::TemporaryDirectory data("ragduel-equipment-first-start");
  const std::vector<std::string> args{"--headless", "--frames", "60", "--data-dir", data.Path().string()};
  auto first = RunProcess(RAGDUEL_GAME, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  std::map<std::string, std::pair<ino_t, std::int64_t>> before;
  for (const char* key : Keys) {
    const fs::path file = data.Path() / (std::string(key) + ".database");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(ReadAll(file), ReadAll(fs::path(RAGDUEL_GOLDEN_DIR) / file.filename())) << file;
    before[key] = Stamp(file);
  }
  EXPECT_FALSE(fs::exists(data.Path() / "Tutorial.database"));

  auto second = RunProcess(RAGDUEL_GAME, args);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
  for (const char* key : Keys)
    EXPECT_EQ(Stamp(data.Path() / (std::string(key) + ".database")), before[key]) << key << " was written again";
  EXPECT_FALSE(fs::exists(data.Path() / "Tutorial.database"));
}

}  // namespace
}  // namespace ragduel::testing
