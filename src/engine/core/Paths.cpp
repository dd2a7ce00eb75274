/*
 * Works out per-user directories from environment variables and creates directories on disk. The
 * two default-directory functions only compute a path; EnsureDirectory makes one exist and returns
 * a file system failure as a Status. TemporaryDirectory ties a folder to an object's lifetime.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace ragduel::engine {
namespace fs = std::filesystem;

Result<fs::path> DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME. With XDG_DATA_HOME=/srv/data the
  // result is /srv/data/ragduel; with "data" it is ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "ragduel";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "ragduel";
  return Error{"cannot find the data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir)"};
}

Result<fs::path> DefaultConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "ragduel";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".config" / "ragduel";
  return Error{"cannot find the settings directory: neither XDG_CONFIG_HOME nor HOME is set"};
}

fs::path ExecutablePath() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self;
}

Status EnsureDirectory(const fs::path& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) return Error{"cannot create directory " + directory.string() + ": " + error.message()};
  // Checks the end state, so success means a directory is there, whether just made or already
  // present.
  if (!fs::is_directory(directory, error)) return Error{directory.string() + " is not a directory"};
  return Success();
}

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
  std::random_device device;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / (std::string(prefix) + "-" + std::to_string(device()));
    std::error_code error;
    // True only when this call made the directory, so a name already taken leads to another random
    // number. The destructor deletes the whole tree, so the object must never adopt an existing
    // folder.
    if (fs::create_directory(candidate, error)) {
      _path = std::move(candidate);
      return;
    }
  }
  RAGDUEL_ASSERT(false, "cannot create a temporary directory");
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  fs::remove_all(_path, error);
  if (error) Log::Warning("core", "cannot remove temporary directory " + _path.string() + ": " + error.message());
}

}  // namespace ragduel::engine
