#pragma once
// Text layout: UTF-8 text broken into lines that fit a box and placed by an alignment, in canvas
// units with the origin at the box's upper-left corner and y downwards. Headless (no GL).
//
// Line breaking: "\n" always breaks. With wrapping on, a line breaks at the last space that keeps
// it within the box width; the space itself is dropped at the break. A word wider than the box
// is split between code points. Lines may overflow the box vertically (they are not cut).
// Invalid UTF-8 bytes and other control characters are skipped.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/uikit/Alignment.h"

namespace ragduel::engine::uikit {

class Font;

struct LaidOutGlyph {
  char32_t codePoint;
  Vec2 pen;  // the glyph's origin on its baseline, canvas units from the box's upper-left corner
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float width = 0.0f;     // canvas units, from the first glyph's pen to the last one's advance
  float baseline = 0.0f;  // canvas units from the box top
};

struct TextLayoutResult {
  std::vector<LaidOutGlyph> glyphs;  // every placed code point; a space at a break and "\n" are not placed
  std::vector<TextLine> lines;
  Vec2 size{0.0f};  // the widest line × the lines' height, canvas units
};

struct TextLayoutSettings {
  float fontSize = 36.0f;  // canvas units per em
  Vec2 box{0.0f};          // canvas units
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;
};

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings);

// The width of the widest line of `utf8` with no wrapping, canvas units.
float MeasureText(const Font& font, std::string_view utf8, float fontSize);

// The valid code points of `utf8`, decoded.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace ragduel::engine::uikit
