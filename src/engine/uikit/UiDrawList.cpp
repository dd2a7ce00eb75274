/*
 * Turns the canvases' images and texts into one vertex array, one index array and a list of
 * commands that each cover a run of indices. Build runs BuildOnce, which takes the graphics bottom
 * first and hands each to AddImage or AddText. Those call Begin to pick the command for their
 * texture, then append geometry through Quad or Triangle, which extend the last command. Begin
 * therefore has to come before any geometry, and the order of the calls is the order of drawing.
 */
#include "engine/uikit/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Font.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/TextLayout.h"
#include "engine/uikit/UiHitTest.h"

namespace ragduel::engine::uikit {

namespace {

// Unit direction of a clock angle in the image's square space: 0 degrees points up, 90 right
// (screen y grows downwards).
Vec2 ClockDirection(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::sin(radians), -std::cos(radians)};
}

// Where a ray from the centre of the square [-1, 1]² leaves it.
Vec2 SquareEdge(Vec2 direction) {
  // Dividing by the larger component puts the point on the edge: 45 degrees gives about (0.71,
  // -0.71), which becomes (1, -1), the upper right corner. A unit direction has a non-zero
  // component, so the divisor is not zero.
  const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
  return direction / reach;
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Top:
      return 0.0f;
    case FillOrigin::Right:
      return 90.0f;
    case FillOrigin::Bottom:
      return 180.0f;
    case FillOrigin::Left:
      return 270.0f;
  }
  return 180.0f;
}

}  // namespace

void UiDrawList::Clear() {
  // Clearing a vector keeps its capacity, so later builds reuse the memory.
  _vertices.clear();
  _indices.clear();
  _commands.clear();
}

void UiDrawList::Build(const SceneManager& scenes, Font* font) {
  // A glyph packed late may clear a full atlas, dropping glyphs placed earlier in this build: then
  // build again into an emptied atlas, which holds this frame's glyphs alone. (A frame whose
  // glyphs do not fit even then shows some wrong glyphs rather than stalling.)
  const std::uint32_t generation = font ? font->Generation() : 0;
  BuildOnce(scenes, font);
  if (font && font->Generation() != generation) {
    font->ClearAtlas();
    BuildOnce(scenes, font);
  }
}

void UiDrawList::BuildOnce(const SceneManager& scenes, Font* font) {
  Clear();
  for (Graphic* graphic : UiDrawOrder(scenes)) {
    if (!graphic->IsActiveAndEnabled()) continue;
    // Not checked for null because UiDrawOrder lists only graphics whose object has a
    // RectTransform.
    const auto* rect = graphic->GetGameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const float alpha = CanvasGroup::AlphaOf(graphic->GetGameObject());
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      AddImage(*image, rect->ScreenRect(), scale, alpha);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic); text && font) {
      // Texts get the rect in canvas units, unlike images, because line breaking works in those
      // units and AddText scales the result to pixels.
      AddText(*text, rect->CanvasRect(), scale, *font, alpha);
    }
  }
}

std::uint32_t UiDrawList::Begin(const std::shared_ptr<render::Texture>& texture) {
  // Only the last command is compared, since joining an earlier one would change what is drawn on
  // top. Textures A, B, A make three commands; untextured neighbours share one through their equal
  // null pointers.
  if (_commands.empty() || _commands.back().texture != texture)
    _commands.push_back({texture, static_cast<std::uint32_t>(_indices.size()), 0});
  return static_cast<std::uint32_t>(_vertices.size());
}

void UiDrawList::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  _indices.insert(_indices.end(), {a, b, c});
  _commands.back().indexCount += 3;
}

void UiDrawList::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  // Corners run upper left, upper right, lower right, lower left; the two triangles share the
  // diagonal from the first to the third.
  _vertices.push_back({min, uvMin, color});
  _vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  _vertices.push_back({max, uvMax, color});
  _vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  Triangle(first, first + 1, first + 2);
  Triangle(first, first + 2, first + 3);
}

void UiDrawList::AddImage(const Image& image, const render::Rect& screenRect, float scale, float alpha) {
  Vec4 color = image.DrawnColor().ToVec4();
  color.w *= alpha;
  // Besides skipping invisible images, this keeps the divisions by the rect's size below away from
  // zero.
  if (color.w <= 0.0f || screenRect.width <= 0.0f || screenRect.height <= 0.0f) return;
  std::shared_ptr<render::Texture> texture;
  Vec2 uvMin{0.0f}, uvMax{1.0f}, textureSize{0.0f};
  if (const auto& sprite = image.GetSprite();
      sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
    texture = sprite->texture;
    const Vec2 size{static_cast<float>(texture->width), static_cast<float>(texture->height)};
    textureSize = size;
    uvMin = sprite->rect.Min() / size;
    uvMax = sprite->rect.Max() / size;
    // A sprite with an empty rect shows its whole texture.
    if (sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) uvMin = Vec2(0.0f), uvMax = Vec2(1.0f);
  }
  const bool filled = image.Type() == ImageType::Filled;
  // Leaves before Begin, so an empty fill adds no command.
  if (filled && image.FillAmount() <= 0.0f) return;
  Begin(texture);
  if (image.Type() == ImageType::Sliced) {
    Sliced(image, screenRect, uvMin, uvMax, textureSize, scale, color);
    return;
  }
  // A full radial fill takes the plain quad path below, so RadialFill gets a sweep strictly
  // between 0 and 360 degrees.
  if (filled && image.GetFillMethod() == FillMethod::Radial360 && image.FillAmount() < 1.0f) {
    RadialFill(image, screenRect, uvMin, uvMax, color);
    return;
  }
  const render::Rect visible = image.VisibleRect(screenRect);
  // The texture is cropped like the rect, so a bar reveals its sprite rather than squashing it.
  const Vec2 from = (visible.Min() - screenRect.Min()) / screenRect.Size();
  // For a rect 200 wide whose visible part is its left 50, from.x is 0 and to.x is 0.25, so the
  // quad shows the left quarter of the sprite.
  const Vec2 to = (visible.Max() - screenRect.Min()) / screenRect.Size();
  Quad(visible.Min(), visible.Max(), glm::mix(uvMin, uvMax, from), glm::mix(uvMin, uvMax, to), color);
}

void UiDrawList::Sliced(const Image& image, const render::Rect& rect, Vec2 uvMin, Vec2 uvMax, Vec2 textureSize,
                        float scale, Vec4 color) {
  const ImageBorder border = image.Border();
  // Border sizes on screen (pixels) and in texture coordinates; an untextured image has no border
  // texels, so its slices are all one colour anyway.
  Vec2 low{border.left * scale, border.top * scale};
  Vec2 high{border.right * scale, border.bottom * scale};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = rect.Size()[axis];
    // Borders too large for the rect shrink by one common factor so they meet instead of crossing:
    // 30 and 10 in a room of 20 become 15 and 5. The texture coordinates stay as they are, so the
    // border art is squashed, not cut.
    if (const float wanted = low[axis] + high[axis]; wanted > room && wanted > 0.0f) {
      low[axis] *= room / wanted;
      high[axis] *= room / wanted;
    }
  }
  const Vec2 texel = textureSize.x > 0.0f ? Vec2(1.0f) / textureSize : Vec2(0.0f);
  const Vec2 uvLow = uvMin + Vec2(border.left, border.top) * texel;
  const Vec2 uvHigh = uvMax - Vec2(border.right, border.bottom) * texel;
  // Four cut positions per axis bound three slices: x 0, width 100, borders 10 and 20 give 0, 10,
  // 80, 100.
  const float xs[4] = {rect.x, rect.x + low.x, rect.x + rect.width - high.x, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + low.y, rect.y + rect.height - high.y, rect.y + rect.height};
  const float us[4] = {uvMin.x, uvLow.x, uvHigh.x, uvMax.x};
  const float vs[4] = {uvMin.y, uvLow.y, uvHigh.y, uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Slices without area are left out; with no borders at all only the centre quad remains.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      Quad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]}, {us[column + 1], vs[row + 1]},
           color);
    }
}

void UiDrawList::RadialFill(const Image& image, const render::Rect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
  // Half a clockwise fill from Bottom sweeps 180 degrees: the points are the bottom midpoint, the
  // lower left and upper left corners and the top midpoint, which make three triangles.
  const float sweep = image.FillAmount() * 360.0f;
  const float start = StartAngle(image.GetFillOrigin());
  const float turn = image.FillClockwise() ? 1.0f : -1.0f;
  // Square-space points along the edge, in sweep order: where the sweep starts, every corner it
  // passes, where it ends. Origins sit at edge midpoints, so corners lie 45 + 90k degrees in.
  std::vector<Vec2> edge{SquareEdge(ClockDirection(start))};
  // The strict comparison matters at a sweep of exactly 45 degrees: the corner is then added once,
  // as the end point, and no triangle without area arises.
  for (float swept = 45.0f; swept < sweep; swept += 90.0f)
    edge.push_back(SquareEdge(ClockDirection(start + turn * swept)));
  edge.push_back(SquareEdge(ClockDirection(start + turn * sweep)));
  auto vertex = [&](Vec2 square) {
    // Maps the square's -1..1 to 0..1 and uses it for both position and texture, so the fan
    // stretches with the rect and the sprite stays in place.
    const Vec2 t = (square + Vec2(1.0f)) * 0.5f;
    _vertices.push_back({rect.Min() + t * rect.Size(), glm::mix(uvMin, uvMax, t), color});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
  };
  const std::uint32_t centre = vertex(Vec2(0.0f));
  std::uint32_t previous = vertex(edge.front());
  for (std::size_t i = 1; i < edge.size(); ++i) {
    const std::uint32_t next = vertex(edge[i]);
    // The triangles' winding follows the sweep, so a counter-clockwise fill winds the other way.
    Triangle(centre, previous, next);
    previous = next;
  }
}

void UiDrawList::AddText(const Text& text, const render::Rect& canvasRect, float scale, Font& font, float alpha) {
  Vec4 color = text.DrawnColor().ToVec4();
  color.w *= alpha;
  if (color.w <= 0.0f || text.GetText().empty()) return;
  const auto fontSize = static_cast<float>(text.FontSize());
  const TextLayoutResult layout = LayoutText(
      font, text.GetText(), {.fontSize = fontSize, .box = canvasRect.Size(), .alignment = text.GetAlignment()});
  // Glyphs are requested at their on-screen size, at least one pixel: font size 36 at scale 1.5
  // asks for 54.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  const Vec2 atlasSize{static_cast<float>(Font::AtlasSize)};
  Begin(font.Atlas());
  for (const LaidOutGlyph& glyph : layout.glyphs) {
    const AtlasGlyph& placed = font.Glyph(glyph.codePoint, pixelSize);
    // A glyph with no picture needs no quad; the pens of those after it are already set by the
    // layout.
    if (placed.atlasRect.width <= 0.0f) continue;
    // Rounded after scaling, as whole canvas units need not be whole pixels: 15.5 units at scale
    // 1.5 is 23.25, drawn at 23.
    const Vec2 pen = glm::round((canvasRect.Min() + glyph.pen) * scale);
    const Vec2 min = pen + placed.bearing;
    Quad(min, min + placed.atlasRect.Size(), placed.atlasRect.Min() / atlasSize, placed.atlasRect.Max() / atlasSize,
         color);
  }
}

}  // namespace ragduel::engine::uikit
