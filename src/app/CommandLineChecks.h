#pragma once
// Checks of the command lines' values shared by the executables (header only: the app library
// itself does not use CLI11, the executables that include this do).
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ragduel::app {

// The longest simulated time a duel may be given: a day. Frame budgets are whole numbers of frames
// derived from it, so it must be finite and small enough to count.
constexpr double MaxSimulatedSeconds = 86400.0;

// A number of simulated seconds: finite, above 0 and at most MaxSimulatedSeconds.
inline CLI::Validator SimulatedSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0.0 || value > MaxSimulatedSeconds)
          return "must be a number of seconds above 0 and at most 86400, got '" + text + "'";
        return {};
      },
      "SECONDS");
}

}  // namespace ragduel::app
