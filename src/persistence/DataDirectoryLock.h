#pragma once
// DataDirectoryLock: keeps a second Ragduel off a data directory that one is already using (two
// writers of the same saves would overwrite each other's progress, and the start-up sweep of one
// would delete the other's unfinished writes). An advisory flock on <dir>/ragduel.lock, held while
// this object lives. The kernel drops it when the process ends, even when killed, so a crash
// never leaves the directory locked. flock locks belong to an open file description: a second
// Acquire in the same process is refused just like one from another process.
#include <filesystem>

#include "engine/core/Result.h"

namespace ragduel::persistence {

class DataDirectoryLock {
 public:
  static constexpr const char* FileName = "ragduel.lock";

  // Creates the directory when missing. Fails with "another Ragduel is already running with the
  // data directory <dir>" when the lock is held, when the lock file is a symbolic link, a hard link
  // or not a regular file (it is truncated once locked: a planted link must not lead there), or
  // with the OS reason.
  static engine::Result<DataDirectoryLock> Acquire(const std::filesystem::path& directory);

  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  ~DataDirectoryLock();

 private:
  explicit DataDirectoryLock(int fd) : _fd(fd) {}
  void Release();
  int _fd = -1;  // the locked lock file; -1 once moved from
};

}  // namespace ragduel::persistence
