#include "persistence/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Paths.h"

namespace ragduel::persistence {

engine::Result<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
  if (auto created = engine::EnsureDirectory(directory); !created) return created.GetError();
  const std::filesystem::path path = directory / FileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return engine::Error{"cannot open the lock file " + path.string() + ": " + std::strerror(errno)};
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
