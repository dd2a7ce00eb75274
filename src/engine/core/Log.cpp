/*
 * Sends each line to the innermost capture, to standard error, or to both. One mutex guards the
 * current capture, the stored lines and the logger. Captures form a stack linked through _outer:
 * each constructor installs itself and its destructor puts the previous one back, so they must end
 * in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace ragduel::engine {
namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

LogCapture*& CurrentCapture() {
  static LogCapture* capture = nullptr;
  return capture;
}

spdlog::logger& StderrLogger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    // The single-threaded sink does no locking of its own; it relies on Write holding LogMutex.
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    auto created = std::make_shared<spdlog::logger>("ragduel", sink);
    created->set_pattern("[%l] %v");
    created->set_level(spdlog::level::info);
    // Info is the lowest level used here, so every line is flushed as it is written.
    created->flush_on(spdlog::level::info);
    return created;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::err;
}

}  // namespace

void Log::Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
void Log::Warning(std::string_view tag, std::string_view text) { Write(LogLevel::Warning, tag, text); }
void Log::Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
  std::lock_guard lock(LogMutex());
  LogCapture* capture = CurrentCapture();
  if (capture) capture->Add(LogLine{level, std::string(tag), std::string(text)});
  // Without a capture the line goes to standard error; with one it goes there only if that capture
  // echoes. Outer captures get nothing, and their echo setting is not consulted.
  if (!capture || capture->_echo) {
    StderrLogger().log(ToSpd(level), "[{}] {}", tag, text);
  }
}

LogCapture::LogCapture(bool echo) : _echo(echo) {
  std::lock_guard lock(LogMutex());
  _outer = CurrentCapture();
  CurrentCapture() = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  CurrentCapture() = _outer;
}

// Takes no lock because Write already holds the mutex, which is not recursive: locking again here
// would deadlock.
void LogCapture::Add(LogLine line) { _lines.push_back(std::move(line)); }

// Returns a copy, so the caller can walk the lines while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return _lines;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(LogMutex());
  int count = 0;
  for (const auto& line : _lines) count += line.text == text ? 1 : 0;
  return count;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(LogMutex());
  int count = 0;
  for (const auto& line : _lines) count += (line.level == level && line.text == text) ? 1 : 0;
  return count;
}

int LogCapture::CountAt(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  int count = 0;
  for (const auto& line : _lines) count += line.level == level ? 1 : 0;
  return count;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lock(LogMutex());
  for (const auto& line : _lines)
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  _lines.clear();
}

}  // namespace ragduel::engine
