#pragma once
// Font: one TrueType face through FreeType, with linear (unhinted) metrics for layout and a glyph
// atlas for drawing. Needs no GL: layout and measuring work headless; the renderer uploads the
// atlas texture when its revision changes.
//
// Units. Metrics are fractions of the font size (an em): a glyph advance of 0.6 at font size 36
// is 21.6 canvas units. Atlas glyphs are rasterised at whole pixel sizes (font size × canvas
// scale, rounded), so text is crisp at any screen size.
//
// The atlas is a fixed 1024×1024 texture packed in shelves. When it is full it is cleared and its
// generation changes: whoever holds atlas rectangles from an older generation rebuilds them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace ragduel::engine::uikit {

struct AtlasGlyph {
  render::Rect atlasRect;  // pixels in the atlas, top-left origin; empty for blank glyphs (space)
  Vec2 bearing{0.0f};      // pixels from the pen on the baseline to the bitmap's top-left (y down)
};

class Font {
 public:
  static constexpr int AtlasSize = 1024;  // pixels square

  // Fails with the path and FreeType's reason when the file is missing or not a font.
  static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Em fractions (see above). A code point the face lacks measures as its missing-glyph box.
  float Advance(char32_t codePoint) const;
  float Kerning(char32_t left, char32_t right) const;
  float Ascender() const { return _ascender; }      // above the baseline, positive
  float Descender() const { return _descender; }    // below the baseline, positive
  float LineHeight() const { return _lineHeight; }  // baseline to baseline
  bool HasGlyph(char32_t codePoint) const;

  // The glyph rasterised at `pixelSize` (clamped to 1..256), packed on first request.
  const AtlasGlyph& Glyph(char32_t codePoint, int pixelSize);
  // White pixels whose alpha is the glyph coverage.
  const std::shared_ptr<render::Texture>& Atlas() const { return _atlas; }
  std::uint32_t Generation() const { return _generation; }
  // Empties the atlas (a new generation): every glyph is packed again on its next request.
  void ClearAtlas();

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  bool Pack(int width, int height, render::Rect& placed);

  std::unique_ptr<Face> _face;
  float _ascender = 0.0f;
  float _descender = 0.0f;
  float _lineHeight = 0.0f;
  mutable std::unordered_map<char32_t, float> _advances;  // em fractions
  std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;  // by pixel size << 32 | code point
  std::shared_ptr<render::Texture> _atlas;
  std::uint32_t _generation = 0;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // packing cursor, pixels
};

}  // namespace ragduel::engine::uikit
