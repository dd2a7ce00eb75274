#pragma once
// DatabaseManager: the single key-value store of the player's progress. Each key is one file,
// <data directory>/<key>.database, holding the value text unchanged (UTF-8, no header).
//
// Writes: Receive queues the text and returns at once; one background thread writes, so writes
// never overlap and each key's writes land in request order. A key's queued text that has not
// started to be written is replaced by a newer request (the file ends with the last one either
// way). Each write replaces the whole file atomically (see detail/AtomicFile.h); a failed write is
// logged with the key and the OS reason and is not retried.
// Reads: Contain and Provide are synchronous and see queued writes, so a value read right after
// it was written is the new one even before it reaches the disk.
// Lifetime: the destructor drains every queued write before it returns; Flush() waits for the
// writes queued so far. Start-up removes temporary files a crashed writer left behind, so only one
// DatabaseManager may use a data directory at a time (the program holds a DataDirectoryLock).
// A value is read only from a regular file of at most MaxValueBytes (a link to a device, a named
// pipe or a runaway file is not a save). A key held back with KeepUnwritten is never written again
// in this run: its file could not be read, and what the game holds instead must not replace it.
// Keys are file names: a key that is empty, "." or "..", or holds '/', '\\' or NUL is refused with
// an error line and never reaches the file system.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>

#include "engine/core/FileReading.h"
#include "engine/core/Paths.h"

namespace ragduel::persistence {

class DatabaseManager {
 public:
  static constexpr std::string_view Extension = ".database";
  static constexpr std::uintmax_t MaxValueBytes = 16u << 20;  // no save comes near: values are kilobytes

  explicit DatabaseManager(const engine::DataDirectory& dataDirectory);
  ~DatabaseManager();
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;

  bool Contain(std::string_view key) const;
  // The whole text, or "" with the error line "Provided key is not exist in database".
  std::string Provide(std::string_view key) const;
  // The whole text, or why it cannot be had (a missing file is Unreadable): for readers that must
  // tell a damaged value from one they cannot reach. Logs nothing.
  std::variant<std::string, engine::FileReadError> Read(std::string_view key) const;
  // Stores data under key in the background; an empty key logs "Received key is null or empty".
  // A key held back by KeepUnwritten is not stored; the first such request logs a warning.
  void Receive(std::string_view key, std::string data);
  // Holds back every later write of key for the rest of the run (see above).
  void KeepUnwritten(std::string_view key);
  // Blocks until every write requested before the call has reached the disk or failed.
  void Flush();

  const std::filesystem::path& Directory() const { return _directory; }
  static bool IsPlainKey(std::string_view key);

 private:
  std::filesystem::path FilePath(std::string_view key) const;
  // The text of a queued or in-flight write of key, if any (caller holds _mutex).
  const std::string* Queued(std::string_view key) const;
  void WriterLoop();

  std::filesystem::path _directory;
  mutable std::mutex _mutex;
  std::condition_variable _wake;                         // the writer: work queued or stopping
  std::condition_variable _idle;                         // Flush: nothing queued and nothing in flight
  std::deque<std::string> _order;                        // queued keys, in order of their oldest pending request
  std::unordered_map<std::string, std::string> _queued;  // latest text of each queued key
  // The write under way: the writer reads its text without the lock, and nobody changes it
  // until the writer clears it under the lock.
  std::optional<std::pair<std::string, std::string>> _inFlight;
  std::unordered_map<std::string, bool> _keptUnwritten;  // key -> a write was refused and logged
  bool _stopping = false;
  std::thread _writer;  // declared last: starts once the state above exists
};

}  // namespace ragduel::persistence
