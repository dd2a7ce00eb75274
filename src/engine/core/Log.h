#pragma once
// Tagged logging through one sink. Lines go to standard error as "[level] [tag] text". The game's
// fixed lines are passed exactly as designed. Safe to call from worker threads.
#include <string>
#include <string_view>
#include <vector>

namespace ragduel::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string tag;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view tag, std::string_view text);
  static void Warning(std::string_view tag, std::string_view text);
  static void Error(std::string_view tag, std::string_view text);
  static void Write(LogLevel level, std::string_view tag, std::string_view text);
};

// Captures every line written while it lives (for tests). Unless echo is set, captured lines do
// not reach standard error, so expected errors stay quiet. Captures nest; the innermost one wins.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Lines whose text is exactly `text` (at any level, or only at `level`).
  int Count(std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  // Lines whose text contains `part`.
  bool Contains(std::string_view part) const;
  int CountAt(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  void Add(LogLine line);
  LogCapture* _outer;
  bool _echo;
  std::vector<LogLine> _lines;
};

}  // namespace ragduel::engine
