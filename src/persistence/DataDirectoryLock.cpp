#include "persistence/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Paths.h"

namespace ragduel::persistence {
namespace {

engine::Error NotOurs(const std::filesystem::path& path, const std::string& what) {
  return engine::Error{"the lock file " + path.string() + " is " + what +
                       "; it is left alone (remove it to use this data directory)"};
}

}  // namespace

engine::Result<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
  if (auto created = engine::EnsureDirectory(directory); !created) return created.GetError();
  const std::filesystem::path path = directory / FileName;
  // The lock file is truncated below: it must be our own plain file, never one that a planted link
  // leads to (O_NOFOLLOW, one link) nor a device or a pipe (O_NONBLOCK keeps a pipe from hanging us).
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    const int reason = errno;
    if (reason == ELOOP) return NotOurs(path, "a symbolic link");
    return engine::Error{"cannot open the lock file " + path.string() + ": " + std::strerror(reason)};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
    const bool regular = S_ISREG(status.st_mode);
    ::close(fd);
    return NotOurs(path, regular ? "a hard link to another file" : "not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK)
      return engine::Error{"another Ragduel is already running with the data directory " + directory.string()};
    return engine::Error{"cannot lock the data directory " + directory.string() + ": " + std::strerror(reason)};
  }
  // The holder's process id, for whoever looks at a directory that is refused.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::write(fd, pid.data(), pid.size()) < 0) {
    // Only informative: the lock holds without it.
  }
  return DataDirectoryLock(fd);
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    Release();
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

DataDirectoryLock::~DataDirectoryLock() { Release(); }

// Closing the only descriptor of the open file description releases the lock. The file stays:
// removing it would let a newcomer lock a fresh file while a third process holds the old one.
void DataDirectoryLock::Release() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

}  // namespace ragduel::persistence
