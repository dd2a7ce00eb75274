#pragma once
// The per-user data directory, the running program's file and temporary directories for headless
// runs and tests.
#include <filesystem>
#include <optional>

#include "engine/core/Result.h"

namespace ragduel::engine {

// $XDG_DATA_HOME/ragduel, else ~/.local/share/ragduel. Fails when neither variable is usable.
Result<std::filesystem::path> DefaultDataDirectory();
// $XDG_CONFIG_HOME/ragduel, else ~/.config/ragduel (the player's settings). Fails like the above.
Result<std::filesystem::path> DefaultConfigDirectory();

// The running program's own file, symbolic links resolved (Linux: /proc/self/exe); empty when the
// system cannot say.
std::filesystem::path ExecutablePath();

// Creates the directory (and parents) when missing; fails with a message naming it otherwise.
Status EnsureDirectory(const std::filesystem::path& directory);

// A fresh directory under the system's temporary directory, removed with everything in it when
// this object goes away.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(std::string_view prefix = "ragduel");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace ragduel::engine

namespace ragduel::engine {
// The data directory of this run, handed to what reads and writes saves (bound by its type).
struct DataDirectory {
  std::filesystem::path path;
};
// The folder of authored content (content/) of this run, for what loads it (bound by its type).
struct ContentRoot {
  std::filesystem::path path;
};
}  // namespace ragduel::engine
