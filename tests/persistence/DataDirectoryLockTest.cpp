/*
 * Checks that a data directory can be locked by one holder at a time, within a process and between
 * processes. Forked children try the lock and report through their exit code, or hold it until
 * they are killed. A parameterized test puts links or a pipe where the lock file belongs and
 * checks that locking is refused while the file behind a link keeps its content.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Paths.h"
#include "persistence/DataDirectoryLock.h"

namespace ragduel::persistence {
namespace {

// Exit codes of a forked child that tries the lock.
constexpr int Acquired = 0, Refused = 1, OtherError = 2;

// Forks a child that tries the lock once and turns its exit code into the return value. A child
// ended by a signal gives -1, which matches none of the three codes.
int TryInChild(const std::filesystem::path& directory) {
  const pid_t child = fork();
  if (child == 0) {
    auto lock = DataDirectoryLock::Acquire(directory);
    // _exit skips destructors and exit handlers, so the child does not remove the parent's
    // temporary directory or go on running tests. The comparison with 0 demands that the message
    // begins with this text.
    if (!lock) _exit(lock.ErrorMessage().find("another Ragduel is already running") == 0 ? Refused : OtherError);
    _exit(Acquired);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirectoryLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  engine::TemporaryDirectory temporary;
  const auto directory = temporary.Path() / "data";
  {
    auto first = DataDirectoryLock::Acquire(directory);
    ASSERT_TRUE(first.Ok()) << first.ErrorMessage();

    // A second attempt from the same process has to fail as well. POSIX record locks belong to the
    // process and would let it through.
    auto second = DataDirectoryLock::Acquire(directory);
    ASSERT_FALSE(second.Ok());
    EXPECT_EQ(second.ErrorMessage(),
              "another Ragduel is already running with the data directory " + directory.string());
    EXPECT_EQ(TryInChild(directory), Refused);

    // Moving the lock keeps it held.
    DataDirectoryLock moved = std::move(first.Value());
    // By now one child has already tried and exited, so this also shows that its exit did not
    // release the parent's lock.
    EXPECT_EQ(TryInChild(directory), Refused);
  }
  // The child's own lock ends with the child, which TryInChild has waited for, so the parent can
  // take the lock on the next line.
  EXPECT_EQ(TryInChild(directory), Acquired);
  EXPECT_TRUE(DataDirectoryLock::Acquire(directory).Ok());
}

TEST(DataDirectoryLockTest, AKilledHolderLeavesTheDirectoryFree) {
  engine::TemporaryDirectory temporary;
  // The child reports through this pipe once it has tried the lock, so the parent does not test
  // the directory too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    auto lock = DataDirectoryLock::Acquire(temporary.Path());
    const char held = lock.Ok() ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(OtherError);
    pause();  // holds the lock until killed
    _exit(Acquired);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(held, 'y');
  EXPECT_FALSE(DataDirectoryLock::Acquire(temporary.Path()).Ok());
  kill(holder, SIGKILL);
  // Waiting for the child makes sure the kernel has closed its descriptors before the lock is
  // tried again; after kill alone it might still be exiting.
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(DataDirectoryLock::Acquire(temporary.Path()).Ok());
}

// One kind of obstacle. The text in "what" is inserted into the expected message, as in "the lock
// file ... is a symbolic link; it is left alone".
struct PlantedLockCase {
  const char* name;
  // Puts something in place of the lock file; `victim` is a file of the player's elsewhere.
  std::function<void(const std::filesystem::path& lock, const std::filesystem::path& victim)> plant;
  const char* what;  // how the refusal calls it
};

class PlantedLockTest : public ::testing::TestWithParam<PlantedLockCase> {};

// The lock file is truncated and written once locked: anything but our own plain file in its place
// is refused and left as it is, and a file a link leads to keeps its bytes.
TEST_P(PlantedLockTest, IsRefusedAndNothingIsWritten) {
  engine::TemporaryDirectory temporary;
  const auto directory = temporary.Path() / "data";
  const auto victim = temporary.Path() / "notes.txt";
  // The directory must exist before planting, since no lock has been taken yet that could have
  // created it.
  std::filesystem::create_directories(directory);
  std::ofstream(victim) << "the player's own notes";
  const auto lock = directory / DataDirectoryLock::FileName;
  GetParam().plant(lock, victim);

  // With the named pipe, a plain blocking open for writing would wait for a reader, so returning
  // at all is part of what is checked.
  auto acquired = DataDirectoryLock::Acquire(directory);
  ASSERT_FALSE(acquired.Ok());
  EXPECT_EQ(acquired.ErrorMessage(), "the lock file " + lock.string() + " is " + GetParam().what +
                                         "; it is left alone (remove it to use this data directory)");
  std::ifstream in(victim);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "the player's own notes");
  EXPECT_FALSE(std::filesystem::exists(temporary.Path() / "new.txt")) << "nothing is created through a link";
}

// The last argument names the cases. gtest wants these names unique and made of letters, digits or
// underscores; the third one gives IsRefusedAndNothingIsWritten/HardLink.
INSTANTIATE_TEST_SUITE_P(
    Planted, PlantedLockTest,
    ::testing::Values(
        PlantedLockCase{"SymbolicLink",
                        [](const auto& lock, const auto& victim) { std::filesystem::create_symlink(victim, lock); },
                        "a symbolic link"},
        PlantedLockCase{"DanglingLink",
                        [](const auto& lock, const auto& victim) {
                          // The target does not exist, so an open that creates files and follows
                          // links would make new.txt. This is the case the final check of the test
                          // is aimed at.
                          std::filesystem::create_symlink(victim.parent_path() / "new.txt", lock);
                        },
                        "a symbolic link"},
        PlantedLockCase{"HardLink",
                        [](const auto& lock, const auto& victim) { std::filesystem::create_hard_link(victim, lock); },
                        "a hard link to another file"},
        PlantedLockCase{"NamedPipe", [](const auto& lock, const auto&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
                        "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::persistence
