#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FontFixture.h"
#include "engine/core/Paths.h"
#include "engine/uikit/TextLayout.h"

namespace ragduel::engine::uikit {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = ShippedFont();
    ASSERT_NE(font, nullptr);
  }
  // The width of `text` on one line as the sum of its advances and kernings, canvas units.
  float Expected(std::u32string_view text, float size) const {
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i)
      pen += font->Advance(text[i]) + (i + 1 < text.size() ? font->Kerning(text[i], text[i + 1]) : 0.0f);
    return pen * size;
  }
  std::vector<std::string> Lines(std::string_view text, float width, float size = 20.0f) const {
    const auto layout = LayoutText(*font, text, {.fontSize = size, .box = {width, 500}});
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
      std::string out;
      for (std::size_t i = 0; i < line.glyphCount; ++i)
        out += static_cast<char>(layout.glyphs[line.firstGlyph + i].codePoint);
      lines.push_back(out);
    }
    return lines;
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WidthIsTheAdvancesAtTheFontSizeAndGrowsLinearly) {
  const float at20 = MeasureText(*font, "Hello, World", 20.0f);
  EXPECT_NEAR(at20, Expected(U"Hello, World", 20.0f), 1e-3f);
  // DejaVu Sans: "Hello, World" is about 6.1 em wide; far off means units were mixed up.
  EXPECT_NEAR(at20 / 20.0f, 6.1f, 0.3f);
  EXPECT_NEAR(MeasureText(*font, "Hello, World", 40.0f), 2.0f * at20, 1e-3f);
  // The widest of several lines; a multi-byte code point is one glyph, invalid bytes none.
  EXPECT_NEAR(MeasureText(*font, "ab\nHello, World\nc", 20.0f), at20, 1e-3f);
  EXPECT_NEAR(MeasureText(*font, "\xC3\xA9t\xC3\xA9", 20.0f), Expected(U"\u00E9t\u00E9", 20.0f), 1e-3f);
  EXPECT_NEAR(MeasureText(*font, "a\xFF\xC3z", 20.0f), Expected(U"az", 20.0f), 1e-3f);
  EXPECT_EQ(MeasureText(*font, "", 20.0f), 0.0f);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesThatFitAndSplitWordsThatDoNot) {
  const float word = Expected(U"word", 20.0f);
  const float space = Expected(U" ", 20.0f);
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"word word word", 3 * word + 2 * space + 0.5f, {"word word word"}},
      {"word word word", 2 * word + space + 0.5f, {"word word", "word"}},
      // Exactly as wide as the box still fits (no break from float noise).
      {"word word", 2 * word + space, {"word word"}},
      {"word word word", word + 0.5f, {"word", "word", "word"}},
      {"wordword", word + 0.5f, {"word", "word"}},
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"word  word", word + 0.5f, {"word", "word"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
  // No box width: nothing wraps.
  EXPECT_EQ(Lines("word word word", 0.0f), std::vector<std::string>{"word word word"});
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  const float size = 30.0f;
  const Vec2 box{400, 300};
  const float width = Expected(U"ab", size);
  const float lineHeight = font->LineHeight() * size;
  struct Case {
    Alignment alignment;
    float left, top;  // of the first line: pen x, and its baseline minus the ascender
  };
  const Case cases[] = {
      {Alignment::UpperLeft, 0, 0},
      {Alignment::MiddleCenter, (box.x - width) / 2, (box.y - 2 * lineHeight) / 2},
      {Alignment::LowerRight, box.x - width, box.y - 2 * lineHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto layout = LayoutText(*font, "ab\nab", {.fontSize = size, .box = box, .alignment = c.alignment});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.glyphs.front().pen.x, c.left, 1e-3f);
    EXPECT_NEAR(layout.lines[0].baseline - font->Ascender() * size, c.top, 1e-3f);
    EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, lineHeight, 1e-3f);
    EXPECT_NEAR(layout.size.y, 2 * lineHeight, 1e-3f);
  }
  // A trailing space takes no room when the line is aligned right.
  const auto right = LayoutText(*font, "ab ", {.fontSize = size, .box = box, .alignment = Alignment::UpperRight});
  EXPECT_NEAR(right.glyphs.front().pen.x, box.x - width, 1e-3f);
}

TEST(FontTest, LoadFailsNamingTheFile) {
  engine::TemporaryDirectory directory;
  const auto notAFont = directory.Path() / "notes.ttf";
  std::ofstream(notAFont) << "not a font";
  for (const auto& path : {notAFont, directory.Path() / "missing.ttf"}) {
    SCOPED_TRACE(path.string());
    auto font = Font::Load(path);
    ASSERT_FALSE(font.Ok());
    EXPECT_EQ(font.ErrorMessage().rfind(path.string() + ": expected a TrueType or OpenType font", 0), 0u)
        << font.ErrorMessage();
  }
}

}  // namespace
}  // namespace ragduel::engine::uikit
