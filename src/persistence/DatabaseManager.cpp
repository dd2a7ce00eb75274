/*
 * Holds saved values in memory until one writer thread has put them on disk. Receive stores the
 * newest text of a key in _queued and its turn in _order; WriterLoop moves one entry at a time
 * into _inFlight and writes it with the mutex released. Readers look in those two places before
 * they turn to the file, so a pending value is found wherever it stands. _mutex guards the queues
 * and flags, _wake rouses the writer and _idle releases Flush.
 */
#include "persistence/DatabaseManager.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "persistence/detail/AtomicFile.h"

namespace ragduel::persistence {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view Tag = "database";

// The key as it can be read in a log line: control characters (NUL included) escaped.
std::string Printable(std::string_view key) {
  std::string text = "\"";
  for (char c : key) {
    // Compared as unsigned: where char is signed, the bytes of a UTF-8 letter are negative and
    // would otherwise pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      text += escaped;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

void RefuseKey(std::string_view operation, std::string_view key) {
  engine::Log::Error(Tag, std::string(operation) + " refused key " + Printable(key) + ": not a plain file name");
}

}  // namespace

DatabaseManager::DatabaseManager(const engine::DataDirectory& dataDirectory) : _directory(dataDirectory.path) {
  if (auto created = engine::EnsureDirectory(_directory); !created) engine::Log::Error(Tag, created.ErrorMessage());
  // Swept before the writer thread starts, so a temporary file of this object's own cannot be
  // removed in mid-write.
  if (const int swept = detail::SweepTemporaryFiles(_directory); swept > 0)
    engine::Log::Warning(Tag,
                         "removed " + std::to_string(swept) + " unfinished save file(s) from " + _directory.string());
  _writer = std::thread([this] { WriterLoop(); });
}

DatabaseManager::~DatabaseManager() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so the writer cannot test the flag, miss the notification and then
    // sleep for good.
    _stopping = true;
  }
  _wake.notify_one();
  _writer.join();
}

bool DatabaseManager::IsPlainKey(std::string_view key) {
  // The explicit length 3 keeps the NUL in the set; without it the view would end there and a key
  // holding NUL would pass.
  return !key.empty() && key != "." && key != ".." && key.find_first_of(std::string_view("/\\\0", 3)) == key.npos;
}

fs::path DatabaseManager::FilePath(std::string_view key) const {
  return _directory / (std::string(key) + std::string(Extension));
}

const std::string* DatabaseManager::Queued(std::string_view key) const {
  // The queue is asked first because its text is the newer one: with "A" in flight and "B"
  // received since, the answer is "B".
  if (auto it = _queued.find(std::string(key)); it != _queued.end()) return &it->second;
  if (_inFlight && _inFlight->first == key) return &_inFlight->second;
  return nullptr;
}

bool DatabaseManager::Contain(std::string_view key) const {
  if (!IsPlainKey(key)) {
    RefuseKey("Contain", key);
    return false;
  }
  {
    std::lock_guard lock(_mutex);
    if (Queued(key)) return true;
  }
  // A file whose status cannot be had (a directory it cannot search) counts as there: reading it
  // then says why, where "absent" would have the defaults written over it.
  std::error_code error;
  return fs::status(FilePath(key), error).type() != fs::file_type::not_found;
}

std::variant<std::string, engine::FileReadError> DatabaseManager::Read(std::string_view key) const {
  if (!IsPlainKey(key))
    return engine::FileReadError{engine::FileReadError::Kind::Unreadable, Printable(key) + ": not a plain file name"};
  {
    std::lock_guard lock(_mutex);
    // The text is copied out before the lock is released; the pointer may dangle as soon as the
    // writer goes on.
    if (const std::string* text = Queued(key)) return *text;
  }
  return engine::TryReadFile(FilePath(key), std::string(key) + std::string(Extension), {.maxBytes = MaxValueBytes});
}

// An empty result can also be a stored empty text; a caller that must tell the cases apart uses
// Read.
std::string DatabaseManager::Provide(std::string_view key) const {
  if (!IsPlainKey(key)) {
    RefuseKey("Provide", key);
    return {};
  }
  if (!Contain(key)) {
    engine::Log::Error(Tag, "Provided key is not exist in database");
    return {};
  }
  auto read = Read(key);
  if (auto* failed = std::get_if<engine::FileReadError>(&read)) {
    engine::Log::Error(Tag, "cannot read key " + Printable(key) + ": " + failed->message);
    return {};
  }
  return std::move(std::get<std::string>(read));
}

void DatabaseManager::KeepUnwritten(std::string_view key) {
  std::lock_guard lock(_mutex);
  // Only Receive consults this map, so a write queued earlier still goes through. A repeated call
  // leaves the entry alone and does not bring the warning back.
  _keptUnwritten.try_emplace(std::string(key), false);
}

void DatabaseManager::Receive(std::string_view key, std::string data) {
  if (key.empty()) {
    engine::Log::Error(Tag, "Received key is null or empty");
    return;
  }
  if (!IsPlainKey(key)) {
    RefuseKey("Receive", key);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    if (auto kept = _keptUnwritten.find(std::string(key)); kept != _keptUnwritten.end()) {
      if (!std::exchange(kept->second, true))
        engine::Log::Warning(
            Tag, "not saving key " + Printable(key) + ": its file could not be read at start-up and is kept as it is");
      return;
    }
    // A key already waiting keeps its turn and only its text changes: requests a, b, a are written
    // as a (second text), then b.
    auto [it, added] = _queued.try_emplace(std::string(key));
    it->second = std::move(data);
    if (added) _order.push_back(it->first);
  }
  _wake.notify_one();
}

void DatabaseManager::Flush() {
  std::unique_lock lock(_mutex);
  // Both tests are needed, since a key leaves _order before its bytes are on disk. Requests that
  // arrive during the wait prolong it.
  _idle.wait(lock, [this] { return _order.empty() && !_inFlight; });
}

void DatabaseManager::WriterLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_order.empty(); });
    if (_order.empty()) return;  // stopping, and everything queued is written
    std::string key = std::move(_order.front());
    _order.pop_front();
    auto queued = _queued.find(key);
    // Moved to _inFlight and erased from _queued under one lock, so no reader finds the key in
    // neither place.
    _inFlight.emplace(key, std::move(queued->second));
    _queued.erase(queued);
    // Released for the slow disk work, so that Receive and the readers need not wait for it.
    lock.unlock();
    const std::string fileName = key + std::string(Extension);
    if (auto written = detail::WriteFileAtomically(_directory, fileName, _inFlight->second); !written)
      engine::Log::Error(Tag, "cannot save key " + Printable(key) + ": " + written.ErrorMessage());
    lock.lock();
    // Cleared after a failed write too; from then on readers get whatever the file holds.
    _inFlight.reset();
    if (_order.empty()) _idle.notify_all();
  }
}

}  // namespace ragduel::persistence
