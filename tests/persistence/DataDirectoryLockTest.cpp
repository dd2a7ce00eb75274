#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "persistence/DataDirectoryLock.h"

namespace ragduel::persistence {
namespace {

// Exit codes of a forked child that tries the lock.
constexpr int Acquired = 0, Refused = 1, OtherError = 2;

int TryInChild(const std::filesystem::path& directory) {
  const pid_t child = fork();
  if (child == 0) {
    auto lock = DataDirectoryLock::Acquire(directory);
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

    auto second = DataDirectoryLock::Acquire(directory);
    ASSERT_FALSE(second.Ok());
    EXPECT_EQ(second.ErrorMessage(),
              "another Ragduel is already running with the data directory " + directory.string());
    EXPECT_EQ(TryInChild(directory), Refused);

    // Moving the lock keeps it held.
    DataDirectoryLock moved = std::move(first.Value());
    EXPECT_EQ(TryInChild(directory), Refused);
  }
  EXPECT_EQ(TryInChild(directory), Acquired);
  EXPECT_TRUE(DataDirectoryLock::Acquire(directory).Ok());
}

TEST(DataDirectoryLockTest, AKilledHolderLeavesTheDirectoryFree) {
  engine::TemporaryDirectory temporary;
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
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(DataDirectoryLock::Acquire(temporary.Path()).Ok());
}

}  // namespace
}  // namespace ragduel::persistence
