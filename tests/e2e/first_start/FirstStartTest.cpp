/*
 * Runs the game headless on an empty data folder and compares the saves it leaves with golden
 * files, then starts it again on the same folder to show that nothing is rewritten. A second test
 * breaks one content file and expects the start to fail before any save exists. Both go through
 * the same argument helper and the same list of save names, so a name added to that list is
 * checked in each test and needs a golden file.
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

// The saves the levels, progression and inventory managers write on a first start, byte for byte.
const char* const Keys[] = {"Progression", "Levels", "LevelsParameters", "Inventory"};

// Binary, because the saves are compared with the golden files byte for byte.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Inode and modification time: a rewrite replaces the file (a new inode), even with equal bytes.
std::map<std::string, std::pair<ino_t, std::int64_t>> Stamps(const fs::path& directory) {
  // Keyed by file name without the folder, so the maps taken before and after a run can be
  // compared entry by entry.
  std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
  for (const auto& entry : fs::directory_iterator(directory)) {
    struct stat info {};
    // An entry that cannot be examined is left out, and the test then misses it by name or by
    // count.
    if (::stat(entry.path().c_str(), &info) != 0) continue;
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
    stamps[entry.path().filename().string()] = {
        info.st_ino, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
  }
  return stamps;
}

// Sixty frames bound the run, so the game ends without a script. Extra arguments follow the common
// ones.
std::vector<std::string> HeadlessArgs(const fs::path& data, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--headless", "--frames", "60", "--data-dir", data.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(FirstStart, WritesTheDefaultSavesOnceAndASecondRunReadsThemBack) {
  engine::TemporaryDirectory data("ragduel-first-start");
  auto first = RunProcess(RAGDUEL_GAME, HeadlessArgs(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  for (const char* key : Keys) {
    const std::string file = std::string(key) + ".database";
    // Checked before reading, since a missing file would read as empty text and give a less
    // helpful failure.
    ASSERT_TRUE(fs::exists(data.Path() / file)) << file;
    EXPECT_EQ(ReadAll(data.Path() / file), ReadAll(fs::path(RAGDUEL_GOLDEN_DIR) / file)) << file;
  }

  // Must be taken between the two runs: it is the state the second one has to leave untouched.
  const auto before = Stamps(data.Path());
  auto second = RunProcess(RAGDUEL_GAME, HeadlessArgs(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
  const auto after = Stamps(data.Path());
  for (const char* key : Keys) {
    const std::string file = std::string(key) + ".database";
    // Needed before the lookup below, because at() throws on a name that is not there.
    ASSERT_TRUE(after.contains(file)) << file;
    EXPECT_EQ(after.at(file), before.at(file)) << file << " was written again";
  }
  // The loop looks only at the listed saves; the count also catches a file with another name.
  EXPECT_EQ(after.size(), before.size()) << "the second run added files";
}

// A broken content file stops the start with the loader's message and writes no save.
TEST(FirstStart, AnInvalidContentFileStopsTheStartNamingThePlace) {
  engine::TemporaryDirectory data("ragduel-first-start");
  engine::TemporaryDirectory content("ragduel-content");
  // The whole content is copied and only levels.json replaced, so that file is the one possible
  // cause of the failure.
  fs::copy(fs::path(RAGDUEL_SOURCE_DIR) / "content", content.Path(), fs::copy_options::recursive);
  std::ofstream(content.Path() / "levels.json", std::ios::trunc)
      << R"({"_levelsDatabaseKey": "Levels", "_levelsParametersDatabaseKey": "LevelsParameters",)"
      << R"( "_basicsLevelsDatas": {"1": {"_name": 7}}, "_loopsLevelsDatas": {}})";

  auto run = RunProcess(RAGDUEL_GAME, HeadlessArgs(data.Path(), {"--content-dir", content.Path().string()}));
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // Only the folder's own name is expected in front of the file, so the match does not depend on
  // how the rest of the path is printed.
  const std::string expected =
      content.Path().filename().string() + "/levels.json: _basicsLevelsDatas[\"1\"]._name: expected a string, got 7";
  EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  for (const char* key : Keys) EXPECT_FALSE(fs::exists(data.Path() / (std::string(key) + ".database"))) << key;
}

}  // namespace
}  // namespace ragduel::testing
