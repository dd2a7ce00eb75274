#pragma once
// Checks of the command lines' numbers, shared by the executables (header only: the app library
// itself does not use CLI11, the executables that include this do).
//
// Every number flag goes through WholeNumber or RealNumber. The text must be all of one decimal
// number that fits the flag's type and its range; NaN and infinities are refused, and so is a
// fraction too small for a float. The messages are plain and name the range and what was given:
//   --frames: expected a whole number from 0 to 9223372036854775807, got "99999999999999999999"
//   --master-volume: expected a number from 0 to 1, got "nan"
// A checked text is rewritten in the canonical form of its value before CLI11 converts it, so
// CLI11's own reading (which takes "010" for octal) sees exactly the number checked.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace ragduel::app {

namespace detail {

// The user's text as a message quotes it: long texts are cut.
inline std::string Quoted(std::string_view text) {
  constexpr std::size_t Shown = 32;
  if (text.size() <= Shown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, Shown)) + "...\"";
}

// Shortest text that reads back as `value` ("0.5", "86400", "1e-06").
template <class T>
std::string NumberText(T value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Parses all of `text` as a decimal integer of type T; none when it is not one or does not fit.
template <class T>
std::optional<T> WholeValue(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

// Parses all of `text` as a finite decimal number, as T (float or double) holds it; none otherwise
// (NaN, infinities, out of T's range, not a number).
template <class T>
std::optional<T> RealValue(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(value);
}

}  // namespace detail

// An integer flag of type T from `min` to `max`.
template <class T>
CLI::Validator WholeNumber(T min = std::numeric_limits<T>::min(), T max = std::numeric_limits<T>::max()) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  const std::string expected = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto value = detail::WholeValue<T>(text);
        if (!value || *value < min || *value > max) return expected + ", got " + detail::Quoted(text);
        text = std::to_string(*value);
        return {};
      },
      max == std::numeric_limits<T>::max() ? "INT >= " + std::to_string(min)
                                           : "INT in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

// A number flag of type T (float or double), finite, from `min` (or above it, when `aboveMin`) to
// `max` (none: any finite T). The range is checked on the value as T holds it: "1e-50" is no
// positive float.
template <class T>
CLI::Validator RealNumber(T min, T max = std::numeric_limits<T>::max(), bool aboveMin = false) {
  static_assert(std::is_floating_point_v<T>);
  const bool bounded = max < std::numeric_limits<T>::max();
  const std::string low = (aboveMin ? "above " : bounded ? "from " : "of at least ") + detail::NumberText(min);
  const std::string range =
      !bounded ? low : low + (aboveMin ? " and at most " : " to ") + detail::NumberText(max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto value = detail::RealValue<T>(text);
        if (!value || *value < min || *value > max || (aboveMin && *value == min))
          return "expected a number " + range + ", got " + detail::Quoted(text);
        text = detail::NumberText(*value);
        return {};
      },
      "NUMBER " + range);
}

// The longest simulated time a duel may be given: a day. Frame budgets are whole numbers of frames
// derived from it, so it must be finite and small enough to count.
constexpr double MaxSimulatedSeconds = 86400.0;

// A number of simulated seconds: finite, above 0 and at most MaxSimulatedSeconds.
inline CLI::Validator SimulatedSeconds() {
  return RealNumber<float>(0.0f, static_cast<float>(MaxSimulatedSeconds), true);
}

}  // namespace ragduel::app
