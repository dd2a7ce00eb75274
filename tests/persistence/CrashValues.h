#pragma once
// Values the crash test's writer stores: each names its index and carries a body derived from
// it (several kilobytes, different lengths), so any torn or mixed file fails to parse.
#include <cstdint>
#include <optional>
#include <string>

namespace ragduel::persistence::testing {

inline std::string CrashValue(std::uint64_t index) {
  std::string value = std::to_string(index) + ":";
  const std::size_t length = 3000 + (index * 7919) % 5000;
  for (std::size_t i = 0; i < length; ++i) value += static_cast<char>('a' + (index + i) % 26);
  return value;
}

inline std::optional<std::uint64_t> ParseCrashValue(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::uint64_t index = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    index = index * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (text != CrashValue(index)) return std::nullopt;
  return index;
}

}  // namespace ragduel::persistence::testing
