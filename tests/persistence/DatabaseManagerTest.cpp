/*
 * Tests a key-value store that keeps the text of a key in a file named after it and writes from a
 * queue. Receive queues a value, Contain and Provide see it at once, and Flush or the destructor
 * waits for the disk, so the tests call one of them before looking at files. Other tests cover
 * refused keys, failed writes and leftover temporary files. The last one starts a separate writer
 * program again and again, kills it and checks that the file still holds one whole value.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "persistence/CrashValues.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::persistence {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same here.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Directory iteration has no defined order, hence the sort. It goes by byte value: names with a
// leading dot, then capitals, then small letters. The iterator throws if the directory does not
// exist.
std::vector<std::string> FileNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DatabaseManagerTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::TemporaryDirectory temporary{"ragduel-database"};
  // Initialized from the member above, so the order of the two declarations matters.
  fs::path directory = temporary.Path() / "data";  // created by the manager
};

TEST_F(DatabaseManagerTest, StoresTheValueUnchangedInTheKeysFile) {
  {
    DatabaseManager database(engine::DataDirectory{directory});
    database.Receive("Progression", "7");
    // The quotes and the non-ASCII letter must arrive in the file byte for byte, with no escaping
    // added.
    database.Receive("Inventory", "{\"$type\":\"x\",\"é\":[1,2]}");
  }  // the destructor drains the queue
  EXPECT_EQ(FileNames(directory), (std::vector<std::string>{"Inventory.database", "Progression.database"}));
  EXPECT_EQ(ReadFile(directory / "Progression.database"), "7");
  EXPECT_EQ(ReadFile(directory / "Inventory.database"), "{\"$type\":\"x\",\"é\":[1,2]}");

  // The first manager is gone along with its memory, so these answers must come from the files.
  DatabaseManager reopened(engine::DataDirectory{directory});
  EXPECT_TRUE(reopened.Contain("Progression"));
  EXPECT_EQ(reopened.Provide("Progression"), "7");
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(DatabaseManagerTest, MissingAndEmptyKeysLogTheirLinesAndWriteNothing) {
  DatabaseManager database(engine::DataDirectory{directory});
  EXPECT_FALSE(database.Contain("Levels"));
  EXPECT_EQ(database.Provide("Levels"), "");
  // Contain and Provide both asked for the missing key, yet one line is expected, so asking
  // whether a key exists is not itself an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Provided key is not exist in database"), 1);

  database.Receive("", "x");
  // Without the flush, a wrongly queued write might not have reached the directory yet and would
  // go unseen.
  database.Flush();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Received key is null or empty"), 1);
  EXPECT_TRUE(FileNames(directory).empty());
}

TEST_F(DatabaseManagerTest, TheLastOfQuickWritesWinsAndReadsSeeItBeforeTheDisk) {
  DatabaseManager database(engine::DataDirectory{directory});
  database.Receive("Progression", "A");
  database.Receive("Progression", "B");
  // Seen at once, whether or not the writer has got to it.
  EXPECT_TRUE(database.Contain("Progression"));
  EXPECT_EQ(database.Provide("Progression"), "B");
  // Until this returns, B may exist in memory only; the file is compared after it.
  database.Flush();
  EXPECT_EQ(ReadFile(directory / "Progression.database"), "B");

  // Many writes of several keys, interleaved, each key ending with its last text.
  for (int i = 0; i < 300; ++i) {
    // The keys take turns by i % 3, so the last three rounds, 297, 298 and 299, leave their
    // numbers in Key0, Key1 and Key2.
    database.Receive("Key" + std::to_string(i % 3), std::to_string(i));
    EXPECT_EQ(database.Provide("Key" + std::to_string(i % 3)), std::to_string(i));
  }
  database.Flush();
  EXPECT_EQ(ReadFile(directory / "Key0.database"), "297");
  EXPECT_EQ(ReadFile(directory / "Key1.database"), "298");
  EXPECT_EQ(ReadFile(directory / "Key2.database"), "299");
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(DatabaseManagerTest, RefusesKeysThatAreNotPlainFileNames) {
  DatabaseManager database(engine::DataDirectory{directory});
  // This is the file "../outside" would reach from the data directory once the extension is added,
  // so a key that escaped would overwrite or reveal it.
  std::ofstream(temporary.Path() / "outside.database") << "secret";
  // The length 3 is given because a string built from the literal alone would end at the null
  // character and become the plain key "a".
  const std::string badKeys[] = {"../outside", "..", ".", "a/b", "/etc/passwd", "a\\b", std::string("a\0b", 3)};
  for (const std::string& key : badKeys) {
    SCOPED_TRACE(key);
    log.Clear();
    database.Receive(key, "overwritten");
    EXPECT_FALSE(database.Contain(key));
    EXPECT_EQ(database.Provide(key), "");
    database.Flush();
    const auto lines = log.Lines();
    // Receive, Contain and Provide log one refusal each and Flush adds nothing. The log is cleared
    // for every key, so the count does not build up.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
      EXPECT_EQ(line.level, engine::LogLevel::Error);
      EXPECT_NE(line.text.find("refused key"), std::string::npos) << line.text;
    }
  }
  // The log now holds just the lines of the last key. The raw string expects the null character
  // spelled out as the four characters \x00.
  EXPECT_TRUE(log.Contains(R"(Receive refused key "a\x00b": not a plain file name)"));
  EXPECT_TRUE(FileNames(directory).empty());
  EXPECT_EQ(ReadFile(temporary.Path() / "outside.database"), "secret");
  EXPECT_EQ(FileNames(temporary.Path()), (std::vector<std::string>{"data", "outside.database"}));
}

TEST_F(DatabaseManagerTest, AFailedWriteIsLoggedOnceWithTheKeyAndTheReason) {
  DatabaseManager database(engine::DataDirectory{directory});
  // A directory where the file should go: the rename over it fails, even for root.
  fs::create_directory(directory / "Blocked.database");
  database.Receive("Blocked", "1");
  // Queued after the write that fails, to show that the writer carries on with later keys.
  database.Receive("Other", "2");
  database.Flush();
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("cannot save key \"Blocked\""), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("Is a directory"), std::string::npos) << lines[0].text;
  EXPECT_EQ(ReadFile(directory / "Other.database"), "2");
  // The failed write left no temporary file behind.
  EXPECT_EQ(FileNames(directory), (std::vector<std::string>{"Blocked.database", "Other.database"}));
}

TEST_F(DatabaseManagerTest, StartUpSweepsOnlyTheTemporaryFilesOfACrashedWriter) {
  // The test creates the directory itself because the files must be there before the manager
  // starts.
  ASSERT_TRUE(engine::EnsureDirectory(directory).Ok());
  for (const char* name : {".ragduel-tmp-a1B2c3", ".ragduel-tmp-zzzzzz", "Progression.database",
                           ".ragduel-tmp-abcdef.database", ".ragduel-tmp-long123", "notes.txt"})
    std::ofstream(directory / name) << "x";
  DatabaseManager database(engine::DataDirectory{directory});
  // The two swept names have exactly six letters or digits after the prefix. "long123" has seven
  // and "abcdef.database" goes on with an extension, so both stay.
  EXPECT_EQ(FileNames(directory), (std::vector<std::string>{".ragduel-tmp-abcdef.database", ".ragduel-tmp-long123",
                                                            "Progression.database", "notes.txt"}));
  EXPECT_TRUE(log.Contains("removed 2 unfinished save file(s)"));
  EXPECT_TRUE(database.Contain(".ragduel-tmp-abcdef"));  // a key's file is never taken for one
}

// A writer killed at random moments never leaves a torn file: the file is absent (killed before
// its first write) or holds one whole value, never older than one seen before.
TEST_F(DatabaseManagerTest, AWriterKilledAtRandomMomentsLeavesAWholeEarlierValue) {
  constexpr int Kills = 200;
  // Run k starts at k times this number, so an index tells which run wrote it: run 3 begins at
  // 3,000,000,000. The products do not fit in 32 bits, hence the 64-bit type.
  constexpr std::uint64_t IndicesPerRun = 1'000'000'000;
  ASSERT_TRUE(engine::EnsureDirectory(directory).Ok());
  const fs::path file = directory / "Progression.database";
  // The fixed seed repeats the same delays on each execution, though the scheduling of the
  // processes still varies.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 10000);
  std::uint64_t newest = 0;
  int withFile = 0;
  // The loop variable hides the POSIX function of the same name, which is why the call below is
  // written ::kill.
  for (int kill = 0; kill < Kills; ++kill) {
    // argv borrows pointers into these strings, so they have to live until the spawn call has
    // returned.
    const std::string dir = directory.string(), key = "Progression",
                      first = std::to_string(static_cast<std::uint64_t>(kill) * IndicesPerRun);
    char* argv[] = {const_cast<char*>(CRASH_WRITER), const_cast<char*>(dir.c_str()), const_cast<char*>(key.c_str()),
                    const_cast<char*>(first.c_str()), nullptr};
    int ready[2];
    // Close-on-exec keeps the child from inheriting the original pipe ends. The copy that the dup2
    // action places at descriptor 3 does not carry the flag and stays open.
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;  // stderr to /dev/null (its start-up sweep logs), fd 3 = ready
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, CRASH_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a writer that dies before reporting makes the read
    // return 0 instead of blocking forever.
    close(ready[1]);
    ASSERT_EQ(spawned, 0);
    char byte = 0;
    const ssize_t started = read(ready[0], &byte, 1);
    close(ready[0]);
    ASSERT_EQ(started, 1) << "the writer did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // The file is examined only once the writer is gone, so nothing can change it during the
    // checks.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A writer that returned an exit code of its own, such as 2 for wrong arguments, is caught
    // here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << status;

    if (!fs::exists(file)) {
      // The file may be missing only as long as no run has left one; once seen, it must be there
      // after every later kill.
      ASSERT_EQ(withFile, 0) << "the file vanished after kill " << kill;
      continue;
    }
    ++withFile;
    // The parser rebuilds the full value from the index and compares all of it. Index 1, for
    // example, needs a body of 3000 + 7919 % 5000 = 5919 letters starting with b.
    const auto index = testing::ParseCrashValue(ReadFile(file));
    ASSERT_TRUE(index.has_value()) << "torn or mixed file after kill " << kill;
    // Equality is allowed because a run killed before its first write leaves the value of an
    // earlier run in place.
    ASSERT_GE(*index, newest) << "an older value came back after kill " << kill;
    ASSERT_LT(*index, (static_cast<std::uint64_t>(kill) + 1) * IndicesPerRun);
    newest = *index;
  }
  // More than 100 of the 200 kills must have found a file; otherwise the checks above were mostly
  // skipped.
  EXPECT_GT(withFile, Kills / 2) << "too few kills happened after a write to test anything";
  // The last kill may have left a temporary file. Starting a manager sweeps it, so the key's own
  // file must be all that remains.
  DatabaseManager database(engine::DataDirectory{directory});
  EXPECT_EQ(FileNames(directory), (std::vector<std::string>{"Progression.database"}));
}

}  // namespace
}  // namespace ragduel::persistence
