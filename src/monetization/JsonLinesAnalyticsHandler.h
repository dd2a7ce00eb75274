#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/di/Injectable.h"
#include "services/analytics/IAnalyticsHandler.h"

namespace ragduel::monetization {

// Appends every event as one JSON line to <data dir>/analytics.jsonl, so events can be seen
// locally:  {"name":"level_start","parameters":{"level_number":3,...},"time":"2026-12-22T23:06:09.123Z"}
// Parameters keep their order; the time is the wall clock in UTC with milliseconds, taken when the
// event is sent. Each line is flushed as it is written, so a crash loses nothing already written.
// Runs on the main thread: lines are short and few (a handful per fight).
//
// The data directory comes with the constructor or, in the game scope, by injection once the
// container is built (the handler is initialized earlier, while installing). Events sent before
// the file is open wait in memory (at most PendingLimit, the oldest kept) and are written first.
class JsonLinesAnalyticsHandler final : public services::analytics::IAnalyticsHandler,
                                        public engine::di::Injectable<JsonLinesAnalyticsHandler> {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr std::size_t PendingLimit = 256;

  explicit JsonLinesAnalyticsHandler(Clock clock = std::chrono::system_clock::now);
  explicit JsonLinesAnalyticsHandler(engine::DataDirectory dataDirectory, Clock clock = std::chrono::system_clock::now);

  // Opens the file for appending once the directory is known (creating it); a failure is logged
  // once and events are then dropped.
  void Initialize() override;
  // Injected: the run's data directory, unless one was given at construction.
  void Construct(const engine::DataDirectory& dataDirectory);
  void HandleEvent(std::string_view eventName, const services::analytics::AnalyticsParameters& parameters) override;

  // Empty until the directory is known.
  std::filesystem::path FilePath() const;

 private:
  void Open();
  void Write(const std::string& line);

  std::optional<engine::DataDirectory> _dataDirectory;
  Clock _clock;
  std::ofstream _file;
  std::vector<std::string> _pending;  // lines sent before the file was open, in order
  bool _initialized = false;
  bool _failed = false;  // opening or a write failed: logged once, no more lines
};

}  // namespace ragduel::monetization
