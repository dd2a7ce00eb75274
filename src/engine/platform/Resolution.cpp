/*
 * Parses a size given as text into a width and height, or returns an error naming the flag.
 */
#include "engine/platform/Resolution.h"

#include <charconv>
#include <string>

namespace ragduel::engine::platform {

namespace {
constexpr int MaxSide = 16384;  // pixels; the largest texture GL drivers commonly allow

bool ParseSide(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters such as "1080p", and an overflowing number sets
  // error.
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= MaxSide;
}
}  // namespace

Result<Resolution> ParseResolution(std::string_view text, std::string_view flag) {
  // Splits at the first x only, so "1920x1080x2" fails on its second half, "1080x2".
  const std::size_t x = text.find_first_of("xX");
  Resolution resolution;
  if (x == std::string_view::npos || !ParseSide(text.substr(0, x), resolution.width) ||
      !ParseSide(text.substr(x + 1), resolution.height))
    return Error{std::string(flag) + ": expected WIDTHxHEIGHT with whole numbers from 1 to " + std::to_string(MaxSide) +
                 " (e.g. 1920x1080), got \"" + std::string(text) + "\""};
  return resolution;
}

}  // namespace ragduel::engine::platform
