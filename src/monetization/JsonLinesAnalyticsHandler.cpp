/*
 * Turns each analytics event into one line of JSON and appends it to a file in the data directory.
 * Opening needs both Initialize and a directory, which may arrive in either order, so both
 * Initialize and Construct lead to Open. Until then HandleEvent queues finished lines, and Open
 * writes them out before any newer event. The first failure to open or write sets `_failed`, which
 * ends all output for this object.
 */
#include "monetization/JsonLinesAnalyticsHandler.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/core/Log.h"

namespace ragduel::monetization {

namespace {

std::string Utc(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = time.time_since_epoch();
  // Floor rather than truncation keeps the milliseconds in 0 to 999 even before 1970: -0.5 s
  // becomes second -1 plus 500 ms.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
  const std::time_t whole = seconds.count();
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[80];  // room for any int the format could print
  // tm counts years from 1900 and months from 0, so 126 and 11 print as 2026-12.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

JsonLinesAnalyticsHandler::JsonLinesAnalyticsHandler(Clock clock) : _clock(std::move(clock)) {}

JsonLinesAnalyticsHandler::JsonLinesAnalyticsHandler(engine::DataDirectory dataDirectory, Clock clock)
    : _dataDirectory(std::move(dataDirectory)), _clock(std::move(clock)) {}

std::filesystem::path JsonLinesAnalyticsHandler::FilePath() const {
  return _dataDirectory ? _dataDirectory->path / FileName : std::filesystem::path();
}

void JsonLinesAnalyticsHandler::Initialize() {
  _initialized = true;
  Open();
}

void JsonLinesAnalyticsHandler::Construct(const engine::DataDirectory& dataDirectory) {
  // A directory given at construction wins over the injected one.
  if (!_dataDirectory) _dataDirectory = dataDirectory;
  if (_initialized) Open();
}

void JsonLinesAnalyticsHandler::Open() {
  // Makes repeated calls harmless: the file is opened once, and a failure is not tried again.
  if (!_dataDirectory || _file.is_open() || _failed) return;
  if (auto made = engine::EnsureDirectory(_dataDirectory->path); !made) {
    engine::Log::Error("analytics", made.ErrorMessage() + ": events are not saved");
    _failed = true;
  } else {
    _file.open(FilePath(), std::ios::app | std::ios::binary);
    if (!_file) {
      engine::Log::Error("analytics", "Cannot open " + FilePath().string() + " for appending: events are not saved");
      _failed = true;
    }
  }
  // Runs after a failure too: Write then returns at once, so the waiting lines are dropped and
  // their memory is freed.
  auto pending = std::move(_pending);
  _pending.clear();
  for (const auto& line : pending) Write(line);
}

void JsonLinesAnalyticsHandler::HandleEvent(std::string_view eventName,
                                            const services::analytics::AnalyticsParameters& parameters) {
  if (_failed) return;
  nlohmann::ordered_json line;
  line["name"] = std::string(eventName);
  // Set explicitly to an object so that an event without parameters gives {} and not null.
  auto& values = line["parameters"] = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters.Entries())
    std::visit([&values, &name](const auto& v) { values[name] = v; }, value);
  // Stamped before queueing, so a line that waits for the file keeps the time of its event.
  line["time"] = Utc(_clock());
  // Names come from content: bytes that are not UTF-8 are replaced rather than thrown on.
  auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (_file.is_open()) {
    Write(text);
  } else if (_pending.size() < PendingLimit) {
    _pending.push_back(std::move(text));
  }
}

void JsonLinesAnalyticsHandler::Write(const std::string& line) {
  if (_failed) return;
  _file << line << '\n';
  // Flushing before the check brings a failed disk write to light with this line instead of a
  // later one.
  _file.flush();
  if (!_file) {
    engine::Log::Error("analytics", "Cannot write " + FilePath().string() + ": events are no longer saved");
    _failed = true;
  }
}

}  // namespace ragduel::monetization
