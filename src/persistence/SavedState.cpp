/*
 * Carries out the two ways of giving up a stored value, for the Read template that picks between
 * them. SetAside moves the file away, which leaves the key absent and free to be written anew;
 * KeepAsItIs leaves the file and blocks the key instead. Both only log and return, so the caller
 * goes on to its defaults either way. Neither withdraws a write already queued, so they belong
 * before the key's first write request.
 */
#include "persistence/SavedState.h"

#include <system_error>

#include "engine/core/Log.h"

namespace ragduel::persistence {

std::string SavedState::SourceName(std::string_view key) {
  return std::string(key) + std::string(persistence::DatabaseManager::Extension);
}

std::filesystem::path SavedState::CorruptPath(const persistence::DatabaseManager& database, std::string_view key) {
  // The copy stays in the data directory, so the rename does not have to cross file systems.
  return database.Directory() / (SourceName(key) + std::string(CorruptExtension));
}

void SavedState::SetAside(persistence::DatabaseManager& database, std::string_view key, const std::string& reason) {
  const std::filesystem::path file = database.Directory() / SourceName(key);
  const std::filesystem::path kept = CorruptPath(database, key);
  std::error_code error;
  // rename replaces an older kept copy in one step.
  std::filesystem::rename(file, kept, error);
  if (error) {
    // The defaults written next replace the unreadable file anyway; only the copy is lost.
    engine::Log::Error("save", "Saved value \"" + std::string(key) + "\" is unreadable (" + reason +
                                   "); it could not be kept as " + kept.filename().string() + " (" + error.message() +
                                   "); starting from defaults");
    return;
  }
  engine::Log::Error("save", "Saved value \"" + std::string(key) + "\" is unreadable (" + reason + "); kept as " +
                                 kept.filename().string() + ", starting from defaults");
}

void SavedState::KeepAsItIs(persistence::DatabaseManager& database, std::string_view key, const std::string& reason) {
  // This must precede the manager's first save, or its defaults would replace the file.
  database.KeepUnwritten(key);
  engine::Log::Error("save", "Saved value \"" + std::string(key) + "\" cannot be read (" + reason +
                                 "); the file is kept as it is and not written in this run, starting from defaults");
}

}  // namespace ragduel::persistence
