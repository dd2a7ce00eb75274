// What a manager gets from a saved value that cannot be had, by what stands where the file should:
// a read error keeps the file exactly as it is and out of reach of this run's writes; a file that
// is not a save is set aside as damaged, and the defaults replace it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "attributes/SaveFormat.h"
#include "engine/core/Core.h"
#include "persistence/SavedState.h"
#include "support/Fixtures.h"

namespace ragduel::persistence {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Kept, SetAside };

constexpr std::size_t SizeCap = 16u << 20;  // the largest save read: 16 MB

struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& file)> plant;  // puts the thing in place of Progression.database
  Outcome outcome;
  const char* reason;         // what the error line says of the file
  bool unprivileged = false;  // read by a child that the file's mode holds to
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// What the manager does at start-up: read the value, and with none write its defaults ("1").
// Returns 0 when the value was refused and the log says why, else a code naming what went wrong.
int StartLikeAManager(const fs::path& directory, Outcome outcome, const std::string& reason) {
  engine::LogCapture log;
  DatabaseManager database(engine::DataDirectory{directory});
  const auto value = SavedState::Read<std::int32_t>(database, "Progression", &attributes::SaveReader::Integer);
  if (value) return 10;
  database.Receive("Progression", "1");
  database.Flush();
  if (!log.Contains(reason)) return 11;
  if (outcome == Outcome::Kept) {
    if (!log.Contains("Saved value \"Progression\" cannot be read (" + reason + "); the file is kept as it is"))
      return 12;
    if (!log.Contains("not saving key \"Progression\": its file could not be read at start-up")) return 13;
  } else if (!log.Contains("(" + reason + "); kept as Progression.database.corrupt, starting from defaults")) {
    return 14;
  }
  return 0;
}

class BadSaveFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadSaveFileTest, IsKeptOrSetAsideNeverReadAsAValue) {
  const BadFileCase& c = GetParam();
  engine::TemporaryDirectory temporary("ragduel-bad-save");
  // Writable by the unprivileged child too, so that keeping the file is its own doing.
  fs::permissions(temporary.Path(), fs::perms::all);
  const fs::path file = temporary.Path() / "Progression.database";
  const fs::path corrupt = temporary.Path() / "Progression.database.corrupt";
  c.plant(file);
  const auto before = fs::symlink_status(file).type();

  const auto start = [&] { return StartLikeAManager(temporary.Path(), c.outcome, c.reason); };
  const int started = c.unprivileged ? testing::RunUnprivileged(start) : start();
  ASSERT_NE(started, 126) << "could not drop root";
  EXPECT_EQ(started, 0);
  if (c.outcome == Outcome::Kept) {
    EXPECT_FALSE(fs::exists(corrupt));
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(Contents(file), "777") << "the unreadable value is never replaced";
  } else {
    EXPECT_EQ(fs::symlink_status(corrupt).type(), before) << "what stood there is kept for a look";
    EXPECT_EQ(Contents(file), "1") << "the defaults take its place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSaveFileTest,
    ::testing::Values(BadFileCase{"ReadError",
                                  [](const fs::path& file) {
                                    Write(file, "777");
                                    fs::permissions(file, fs::perms::none);
                                  },
                                  Outcome::Kept, "Progression.database: cannot open: Permission denied", true},
                      BadFileCase{"ADirectory", [](const fs::path& file) { fs::create_directory(file); },
                                  Outcome::SetAside, "Progression.database: expected a file, got a directory"},
                      BadFileCase{"NamedPipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
                                  Outcome::SetAside,
                                  "Progression.database: expected a regular file, got a pipe, a device or a socket"},
                      BadFileCase{"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                                  Outcome::SetAside,
                                  "Progression.database: expected a regular file, got a pipe, a device or a socket"},
                      // A valid value padded past the cap: its size alone makes it no save.
                      BadFileCase{"OverTheSizeCap",
                                  [](const fs::path& file) { Write(file, std::string(SizeCap, ' ') + "7"); },
                                  Outcome::SetAside, "Progression.database: expected at most 16777216 bytes"},
                      BadFileCase{"TextAfterANulByte",
                                  [](const fs::path& file) { Write(file, std::string("7\0garbage", 9)); },
                                  Outcome::SetAside, "Progression.database: invalid JSON: a NUL byte at offset 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedStateTest, AValueAtTheSizeCapIsRead) {
  engine::LogCapture log;
  engine::TemporaryDirectory temporary("ragduel-big-save");
  Write(temporary.Path() / "Progression.database", std::string(SizeCap - 1, ' ') + "7");
  DatabaseManager database(engine::DataDirectory{temporary.Path()});
  EXPECT_EQ(SavedState::Read<std::int32_t>(database, "Progression", &attributes::SaveReader::Integer), 7);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ragduel::persistence
