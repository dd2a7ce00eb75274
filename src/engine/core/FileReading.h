#pragma once
// ReadFile: the one way the game reads a whole file (saves, content, policy models, checkpoints,
// clips, images). Every failure is an error naming the file, never an exception or empty text:
//   missing or unreadable (EACCES, EIO, ...)  -> FileReadError::Unreadable, with the OS reason
//   a directory, a pipe, a device, a socket   -> FileReadError::NotAFile (opened without blocking,
//                                                so a named pipe cannot hang the caller)
//   more than `maxBytes`                      -> FileReadError::TooLarge (only maxBytes + 1 read)
// Symbolic links are followed: what counts is the file they lead to.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace ragduel::engine {

struct FileReadError {
  enum class Kind { Unreadable, NotAFile, TooLarge };
  Kind kind = Kind::Unreadable;
  std::string message;  // "<name>: cannot read: Permission denied"
};

struct FileReadOptions {
  std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max();
};

// The whole file, or why not. `name` is how messages call the file ("content/levels.json",
// "Inventory.database").
std::variant<std::string, FileReadError> TryReadFile(const std::filesystem::path& path, const std::string& name,
                                                     FileReadOptions options = {});

// The same as a Result, for readers that treat every failure alike.
Result<std::string> ReadFile(const std::filesystem::path& path, const std::string& name, FileReadOptions options = {});
inline Result<std::string> ReadFile(const std::filesystem::path& path) { return ReadFile(path, path.string()); }

}  // namespace ragduel::engine
