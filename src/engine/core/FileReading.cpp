/*
 * Reads a whole regular file into a string, or says why it could not. TryReadFile opens the file,
 * checks its type and size, then reads in chunks until the end; ReadFile wraps it and keeps only
 * the message. The size limit is checked before reading and again for each chunk.
 */
#include "engine/core/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ragduel::engine {
namespace {

FileReadError Failure(FileReadError::Kind kind, const std::string& name, const std::string& what) {
  return FileReadError{kind, name + ": " + what};
}

// Closes the descriptor on every way out.
struct Descriptor {
  // Negative when the open failed; the destructor then has nothing to close.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

std::variant<std::string, FileReadError> TryReadFile(const std::filesystem::path& path, const std::string& name,
                                                     FileReadOptions options) {
  using Kind = FileReadError::Kind;
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return Failure(Kind::Unreadable, name, "cannot open: " + Reason(errno));
  struct stat status {};
  // Asks the open descriptor, not the path, so the checks concern the same file that is read even
  // if the path is replaced meanwhile.
  if (::fstat(file.fd, &status) != 0) return Failure(Kind::Unreadable, name, "cannot read: " + Reason(errno));
  if (S_ISDIR(status.st_mode)) return Failure(Kind::NotAFile, name, "expected a file, got a directory");
  if (!S_ISREG(status.st_mode))
    return Failure(Kind::NotAFile, name, "expected a regular file, got a pipe, a device or a socket");
  const auto tooLarge = [&] {
    return Failure(Kind::TooLarge, name, "expected at most " + std::to_string(options.maxBytes) + " bytes");
  };
  if (static_cast<std::uintmax_t>(status.st_size) > options.maxBytes) return tooLarge();

  // The reservation stops at 1 << 26 bytes (64 MiB): a 100 MiB file starts with 64 MiB and append
  // grows the string for the rest.
  std::string bytes;
  // A sparse or lying size must not decide the allocation.
  bytes.reserve(static_cast<std::size_t>(
      std::min<std::uintmax_t>({static_cast<std::uintmax_t>(status.st_size), options.maxBytes, 1u << 26})));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0) {
      // A signal interrupted the call before it read anything, so the read is tried again.
      if (errno == EINTR) continue;
      return Failure(Kind::Unreadable, name, "cannot read: " + Reason(errno));
    }
    // Only zero means the end, as a read may return less than a full chunk. An empty file thus
    // succeeds with an empty string.
    if (got == 0) break;
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<std::size_t>(got) > options.maxBytes) return tooLarge();
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

Result<std::string> ReadFile(const std::filesystem::path& path, const std::string& name, FileReadOptions options) {
  auto read = TryReadFile(path, name, options);
  if (auto* failed = std::get_if<FileReadError>(&read)) return Error{std::move(failed->message)};
  return std::move(std::get<std::string>(read));
}

}  // namespace ragduel::engine
