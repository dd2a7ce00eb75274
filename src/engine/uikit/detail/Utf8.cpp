/*
 * Cuts UTF-8 text into views of one valid code point each; counting and removing the last one
 * build on that same split. The views point into the caller's text, so they hold only while it is
 * alive and unchanged.
 */
#include "engine/uikit/detail/Utf8.h"

#include <cstdint>

namespace ragduel::engine::uikit::detail {

namespace {

// Length of the valid sequence starting at `at`, or 0 when none starts there (overlong forms,
// surrogates and values above U+10FFFF are invalid too).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes C0 80 decode to 0, below the 0x80 that two bytes must reach, so they are refused.
  if (value < Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::vector<std::string_view> SplitCodePoints(std::string_view text) {
  std::vector<std::string_view> points;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      // Moves one byte only, so a valid sequence starting right after a bad byte is still found.
      ++at;
      continue;
    }
    points.push_back(text.substr(at, length));
    at += length;
  }
  return points;
}

std::size_t CodePointCount(std::string_view text) { return SplitCodePoints(text).size(); }

void PopCodePoint(std::string& text) {
  const auto points = SplitCodePoints(text);
  if (points.empty()) {
    text.clear();
    return;
  }
  // Cuts where the last valid code point starts, which also removes invalid bytes behind it.
  text.resize(static_cast<std::size_t>(points.back().data() - text.data()));
}

}  // namespace ragduel::engine::uikit::detail
