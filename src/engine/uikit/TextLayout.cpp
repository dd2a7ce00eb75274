#include "engine/uikit/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/uikit/Font.h"
#include "engine/uikit/detail/Utf8.h"

namespace ragduel::engine::uikit {

namespace {

constexpr float WidthTolerance = 1e-3f;  // canvas units: a line exactly as wide as the box fits

char32_t Decode(std::string_view point) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(point[i])); };
  switch (point.size()) {
    case 1:
      return byte(0);
    case 2:
      return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
      return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
      return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

// Code points to lay out: tabs read as spaces; "\n" is kept; other control characters go.
std::vector<char32_t> Printable(std::string_view utf8) {
  std::vector<char32_t> points;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == '\t') c = ' ';
    if (c == '\n' || c >= 0x20) {
      if (c != 0x7F) points.push_back(c);
    }
  }
  return points;
}

// Pen positions (em fractions) of points[begin, end) from 0, and the width after the last one.
float PlaceRun(const Font& font, const std::vector<char32_t>& points, std::size_t begin, std::size_t end,
               std::vector<float>* pens) {
  float pen = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) pen += font.Kerning(points[i - 1], points[i]);
    if (pens) pens->push_back(pen);
    pen += font.Advance(points[i]);
  }
  return pen;
}

struct Range {
  std::size_t begin, end;
};

// Splits one paragraph (no "\n") into lines no wider than `maxWidth` em (none: no limit).
void BreakParagraph(const Font& font, const std::vector<char32_t>& points, Range paragraph, float maxWidth,
                    std::vector<Range>& lines) {
  std::size_t start = paragraph.begin;
  while (true) {
    float pen = 0.0f;
    std::size_t lastSpace = paragraph.end;  // none yet on this line
    std::size_t i = start;
    for (; i < paragraph.end; ++i) {
      if (i > start) pen += font.Kerning(points[i - 1], points[i]);
      const float next = pen + font.Advance(points[i]);
      if (points[i] != ' ' && next > maxWidth + WidthTolerance && i > start) break;
      if (points[i] == ' ') lastSpace = i;
      pen = next;
    }
    if (i == paragraph.end) {
      lines.push_back({start, paragraph.end});
      return;
    }
    if (lastSpace != paragraph.end && lastSpace > start) {
      // The break drops the whole run of spaces before the word that did not fit.
      std::size_t end = lastSpace;
      while (end > start && points[end - 1] == ' ') --end;
      lines.push_back({start, end});
      start = lastSpace + 1;
    } else {
      lines.push_back({start, i});  // one word wider than the box: split it
      start = i;
    }
    while (start < paragraph.end && points[start] == ' ' && lastSpace != paragraph.end) ++start;
  }
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> points;
  for (std::string_view point : detail::SplitCodePoints(utf8)) points.push_back(Decode(point));
  return points;
}

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings) {
  TextLayoutResult result;
  const float size = settings.fontSize;
  if (!(size > 0.0f)) return result;
  const std::vector<char32_t> points = Printable(utf8);
  const bool wrap = settings.wrap && settings.box.x > 0.0f;
  const float maxWidth = wrap ? settings.box.x / size : std::numeric_limits<float>::infinity();

  std::vector<Range> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= points.size(); ++i)
    if (i == points.size() || points[i] == '\n') {
      BreakParagraph(font, points, {begin, i}, maxWidth, lines);
      begin = i + 1;
    }

  const Vec2 align = AlignmentPoint(settings.alignment);
  const float lineHeight = font.LineHeight() * size;
  const float height = lineHeight * static_cast<float>(lines.size());
  const float top = (settings.box.y - height) * align.y;
  std::vector<float> pens;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Spaces at the end of a line take no room: alignment sees the words only.
    Range range = lines[l];
    std::size_t visibleEnd = range.end;
    while (visibleEnd > range.begin && points[visibleEnd - 1] == ' ') --visibleEnd;
    pens.clear();
    const float width = PlaceRun(font, points, range.begin, range.end, &pens);
    const float visibleWidth =
        visibleEnd == range.end ? width : PlaceRun(font, points, range.begin, visibleEnd, nullptr);
    TextLine line;
    line.firstGlyph = result.glyphs.size();
    line.glyphCount = range.end - range.begin;
    line.width = visibleWidth * size;
    line.baseline = top + lineHeight * static_cast<float>(l) + font.Ascender() * size;
    const float left = (settings.box.x - line.width) * align.x;
    for (std::size_t i = 0; i < pens.size(); ++i)
      result.glyphs.push_back({points[range.begin + i], {left + pens[i] * size, line.baseline}});
    result.size.x = std::max(result.size.x, line.width);
    result.lines.push_back(line);
  }
  result.size.y = height;
  return result;
}

float MeasureText(const Font& font, std::string_view utf8, float fontSize) {
  return LayoutText(font, utf8, {.fontSize = fontSize, .box = {0.0f, 0.0f}, .wrap = false}).size.x;
}

}  // namespace ragduel::engine::uikit
