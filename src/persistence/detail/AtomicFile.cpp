/*
 * Replaces whole files by way of a temporary neighbour and clears away neighbours left behind.
 * WriteFileAtomically creates, writes, syncs, closes and renames in that order, and a failure
 * after creation and up to the rename unlinks the temporary file. An error from the directory
 * steps comes later, when the new content already stands under the target name.
 * SweepTemporaryFiles goes by name alone, so it must not run during a write in the same directory.
 */
#include "persistence/detail/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ragduel::persistence::detail {
namespace fs = std::filesystem;
namespace {

std::string Reason() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // The call may take fewer bytes than offered: of 10 bytes with 4 taken, the next round offers
    // the last 6.
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool IsTemporaryName(const std::string& name) {
  // The 6 stands for the X's that mkostemp fills in: 13 characters of prefix make a name of 19.
  return name.size() == TemporaryPrefix.size() + 6 && name.starts_with(TemporaryPrefix);
}

}  // namespace

engine::Status WriteFileAtomically(const fs::path& directory, const std::string& fileName, std::string_view data) {
  const fs::path target = directory / fileName;
  std::string pattern = (directory / (std::string(TemporaryPrefix) + "XXXXXX")).string();
  // Writes the chosen name back into pattern, which the rename and the unlink then use.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return engine::Error{"cannot create a temporary file for " + target.string() + ": " + Reason()};
  // The reason is taken before closing or unlinking, which may change errno.
  const auto fail = [&](std::string what, bool open) -> engine::Status {
    std::string message = what + " " + target.string() + ": " + Reason();
    if (open) ::close(fd);
    ::unlink(pattern.c_str());
    return engine::Error{std::move(message)};
  };
  if (!WriteAll(fd, data)) return fail("cannot write", true);
  // Synced before the rename, or a power cut could leave the new name on incomplete content.
  if (::fsync(fd) != 0) return fail("cannot sync", true);
  // A failed close is not repeated, as the descriptor may already be gone or reused.
  if (::close(fd) != 0) return fail("cannot close", false);
  if (::rename(pattern.c_str(), target.c_str()) != 0) return fail("cannot replace", false);
  // The new content is in place; syncing the directory makes the rename durable too.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return engine::Error{"cannot open directory " + directory.string() + " to sync it: " + Reason()};
  const bool synced = ::fsync(dirFd) == 0;
  const std::string reason = synced ? "" : Reason();
  ::close(dirFd);
  if (!synced) return engine::Error{"cannot sync directory " + directory.string() + ": " + reason};
  return engine::Success();
}

int SweepTemporaryFiles(const fs::path& directory) {
  int removed = 0;
  std::error_code error;
  // A directory that cannot be opened yields an end iterator, so the result is 0.
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    std::error_code removeError;
    if (fs::remove(entry.path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace ragduel::persistence::detail
