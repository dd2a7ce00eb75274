/*
 * Loads a scalable face through FreeType and serves it in two ways. Layout metrics are read in
 * unscaled font units and divided by the em size, so they don't depend on any pixel size. Drawing
 * goes through Glyph, which rasterises on a cache miss, reserves space with Pack and copies the
 * coverage into the atlas. When Pack finds no room, ClearAtlas drops the cached glyphs and raises
 * the generation, so rectangles obtained earlier stop being valid.
 */
#include "engine/uikit/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

namespace ragduel::engine::uikit {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  float unitsPerEm = 1.0f;
  // The face belongs to the library, so it must be released first. The null tests let a load that
  // failed halfway clean up whatever it had opened.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr int GlyphPadding = 1;  // pixels between atlas glyphs, so linear filtering never bleeds
}

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& file) {
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) return Error{file.string() + ": FreeType could not start"};
  if (FT_Error error = FT_New_Face(face->library, file.c_str(), 0, &face->face); error != 0) {
    const char* reason = FT_Error_String(error);
    return Error{file.string() + ": expected a TrueType or OpenType font (" +
                 (reason ? std::string(reason) : "FreeType error " + std::to_string(error)) + ")"};
  }
  // Bitmap-only faces are refused because the metrics are divided by the em size, which is
  // meaningful only for scalable outlines.
  if (!FT_IS_SCALABLE(face->face)) return Error{file.string() + ": expected a scalable font"};
  face->unitsPerEm = static_cast<float>(face->face->units_per_EM);
  return std::shared_ptr<Font>(new Font(std::move(face)));
}

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face)) {
  const FT_Face f = _face->face;
  const float em = _face->unitsPerEm;
  _ascender = static_cast<float>(f->ascender) / em;
  // FreeType gives the descender as negative below the baseline; the sign is flipped to keep the
  // value positive. For example, -400 in a 2048-unit em becomes about 0.195.
  _descender = static_cast<float>(-f->descender) / em;
  _lineHeight = static_cast<float>(f->height) / em;
  _atlas = std::make_shared<render::Texture>();
  _atlas->name = "font-atlas";
  _atlas->width = _atlas->height = AtlasSize;
  ClearAtlas();
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(_face->face, codePoint) != 0; }

float Font::Advance(char32_t codePoint) const {
  if (auto found = _advances.find(codePoint); found != _advances.end()) return found->second;
  const FT_Face f = _face->face;
  float advance = 0.0f;
  // FT_LOAD_NO_SCALE returns font units, so 1024 in a 2048-unit em gives 0.5. A glyph that fails
  // to load is cached with advance 0 and isn't tried again.
  if (FT_Load_Glyph(f, FT_Get_Char_Index(f, codePoint), FT_LOAD_NO_SCALE) == 0)
    advance = static_cast<float>(f->glyph->advance.x) / _face->unitsPerEm;
  _advances.emplace(codePoint, advance);
  return advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
  const FT_Face f = _face->face;
  if (!FT_HAS_KERNING(f)) return 0.0f;
  FT_Vector kerning{};
  if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED, &kerning) != 0)
    return 0.0f;
  return static_cast<float>(kerning.x) / _face->unitsPerEm;
}

void Font::ClearAtlas() {
  _atlas->rgba.assign(static_cast<std::size_t>(AtlasSize) * AtlasSize * 4, 0);
  // Colour is white even where alpha is 0, so linear filtering at glyph edges blends only the
  // coverage and brings in no dark fringe.
  for (std::size_t i = 0; i < _atlas->rgba.size(); i += 4)
    _atlas->rgba[i] = _atlas->rgba[i + 1] = _atlas->rgba[i + 2] = 255;
  // The revision signals changed pixels to upload; the generation signals that old rectangles are
  // void. A newly added glyph raises only the first. _advances survives, since em fractions don't
  // depend on the atlas.
  ++_atlas->revision;
  ++_generation;
  _glyphs.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
}

// Fills shelves from left to right and top to bottom. A 20×30 glyph at an empty cursor moves
// _shelfX to 21 and sets the shelf height to 31. With _shelfX at 1010 another such glyph would
// need 1031 pixels, so it opens a new shelf 31 pixels lower.
bool Font::Pack(int width, int height, render::Rect& placed) {
  if (width + GlyphPadding > AtlasSize || height + GlyphPadding > AtlasSize) return false;
  if (_shelfX + width + GlyphPadding > AtlasSize) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + height + GlyphPadding > AtlasSize) return false;
  placed = {static_cast<float>(_shelfX), static_cast<float>(_shelfY), static_cast<float>(width),
            static_cast<float>(height)};
  _shelfX += width + GlyphPadding;
  _shelfHeight = std::max(_shelfHeight, height + GlyphPadding);
  return true;
}

// The returned reference points into _glyphs: adding other glyphs leaves it valid, but ClearAtlas,
// which a later call may trigger, destroys it.
const AtlasGlyph& Font::Glyph(char32_t codePoint, int pixelSize) {
  // Clamped before the key is built, so requests for 300 and 256 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 256);
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
  if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

  const FT_Face f = _face->face;
  AtlasGlyph glyph;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
      FT_Load_Glyph(f, FT_Get_Char_Index(f, codePoint), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // Blank glyphs such as a space skip packing and keep an empty rectangle. The gray mode test
    // matters because the copy below reads one byte per pixel.
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      render::Rect placed;
      if (!Pack(width, height, placed)) {
        ClearAtlas();  // full: start over; holders notice the new generation
        Pack(width, height, placed);
      }
      const int left = static_cast<int>(placed.x);
      const int top = static_cast<int>(placed.y);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // The final 3 selects the alpha byte of an RGBA pixel. For a glyph at left 21, top 0,
          // its pixel x 2, y 1 lands at (1024 + 23) × 4 + 3 = 4191.
          const auto at = (static_cast<std::size_t>(top + y) * AtlasSize + static_cast<std::size_t>(left + x)) * 4 + 3;
          // Rows are stepped by pitch, not width, because FreeType may pad them.
          _atlas->rgba[at] = bitmap.buffer[y * bitmap.pitch + x];
        }
      ++_atlas->revision;
      glyph.atlasRect = placed;
      // bitmap_top counts upwards from the baseline, so it is negated for y down: 25 becomes -25.
      glyph.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(-f->glyph->bitmap_top)};
    }
  }
  // Stored only now, after any ClearAtlas above, so the new entry isn't wiped with the old ones.
  // Blank and failed glyphs are cached too.
  return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace ragduel::engine::uikit
