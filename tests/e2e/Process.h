#pragma once
// Runs a program and collects its exit code and output (tests only).
#include <string>
#include <vector>

namespace ragduel::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// Runs the game in a real window on SDL's offscreen display. Mesa leaks at its teardown from code
// it has unloaded, which leak checking can neither attribute nor suppress: the child runs without
// it (sanitizers stay on). The environment is as it was afterwards.
ProcessResult RunInOffscreenWindow(const std::string& program, const std::vector<std::string>& args);

// Runs a program and sends it `signal` as soon as a line of its standard output starts with
// `trigger`; then collects it as RunProcess does. No signal is sent when no such line comes.
ProcessResult RunProcessAndSignal(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& trigger, int signal);

// Number of lines of `text` that end with `suffix` (log lines carry a "[level] [tag] " prefix).
int CountLinesEndingWith(const std::string& text, const std::string& suffix);

}  // namespace ragduel::testing
