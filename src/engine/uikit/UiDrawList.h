#pragma once
// UiDrawList: the UI of a frame as triangles in screen pixels (top-left origin, y down), built on
// the CPU in the toolkit's draw order (UiDrawOrder: bottom first) with no GL, so tests and
// benchmarks can look at exactly what would be drawn. The GL renderer draws it after the scene.
//
// Images: a coloured quad, the sprite's part of its texture, nine quads of a sliced one, or a filled part of it —
// horizontal and vertical fills crop quad and texture coordinates; a radial fill is a fan from the centre that sweeps
// FillAmount × 360 degrees from the fill origin's edge midpoint (clockwise on screen unless set otherwise), with angles
// measured on the image as if it were square, so 1/8 reaches a corner whatever the aspect. Texts: one quad per glyph
// from the font's atlas, pen positions snapped to whole pixels. Consecutive triangles with the same texture share one
// command.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::engine::uikit {

class Font;
class Image;
class Text;

struct UiVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;        // 0..1 over the texture, v downwards (row 0 is the top row)
  Vec4 color;     // linear, straight alpha
};

struct UiDrawCommand {
  std::shared_ptr<render::Texture> texture;  // empty: untextured (white)
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  // Everything the scenes' canvases show; texts need a font (without one they are left out).
  void Build(const SceneManager& scenes, Font* font);
  void Clear();

  // One image over `screenRect` (pixels); `scale` is pixels per canvas unit (a sliced image's
  // border), `alpha` the canvas groups' factor.
  void AddImage(const Image& image, const render::Rect& screenRect, float scale = 1.0f, float alpha = 1.0f);
  // One text laid out in `canvasRect` (canvas units) drawn at `scale` pixels per unit.
  void AddText(const Text& text, const render::Rect& canvasRect, float scale, Font& font, float alpha = 1.0f);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  const std::vector<UiDrawCommand>& Commands() const { return _commands; }

 private:
  void BuildOnce(const SceneManager& scenes, Font* font);
  // Starts or continues the command of `texture`, returns the index of the next vertex.
  std::uint32_t Begin(const std::shared_ptr<render::Texture>& texture);
  void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Sliced(const Image& image, const render::Rect& rect, Vec2 uvMin, Vec2 uvMax, Vec2 textureSize, float scale,
              Vec4 color);
  void RadialFill(const Image& image, const render::Rect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color);

  std::vector<UiVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<UiDrawCommand> _commands;
};

}  // namespace ragduel::engine::uikit
