#include <numeric>

#include "FontFixture.h"
#include "UiFixture.h"
#include "engine/uikit/TextLayout.h"
#include "engine/uikit/UiDrawList.h"

namespace ragduel::engine::uikit {
namespace {

class UiDrawListTest : public UiFixture {
 protected:
  UiDrawListTest() : canvas(MakeCanvas()) {}

  Image& Filled(render::Rect rect, FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
    Image& image = MakeImage(canvas, rect);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(method);
    image.SetFillOrigin(origin);
    image.SetFillClockwise(clockwise);
    image.SetFillAmount(amount);
    return image;
  }
  void Build(Font* font = nullptr) { list.Build(app->Scenes(), font); }

  // The area the triangles cover, square pixels.
  float Area() const {
    float area = 0.0f;
    const auto& v = list.Vertices();
    const auto& i = list.Indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
      const Vec2 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }
  std::vector<Vec2> Positions() const {
    std::vector<Vec2> positions;
    for (const UiVertex& vertex : list.Vertices()) positions.push_back(vertex.position);
    return positions;
  }

  Canvas& canvas;
  UiDrawList list;
};

TEST_F(UiDrawListTest, StripFillsCropTheQuadAndTheSpriteAlike) {
  // The sprite is the right half of a 64×32 texture: u runs 0.5..1, v 0..1.
  auto sprite = std::make_shared<render::Sprite>();
  sprite->texture = std::make_shared<render::Texture>(render::Texture{"t", 64, 32, {}});
  sprite->rect = {32, 0, 32, 32};
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Vec2 min, max, uvMin, uvMax;
  };
  // A quarter of a 200×100 image at (10, 20); screen y grows downwards.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {10, 20}, {60, 120}, {0.5f, 0}, {0.625f, 1}},
      {FillMethod::Horizontal, FillOrigin::Right, {160, 20}, {210, 120}, {0.875f, 0}, {1, 1}},
      {FillMethod::Vertical, FillOrigin::Bottom, {10, 95}, {210, 120}, {0.5f, 0.75f}, {1, 1}},
      {FillMethod::Vertical, FillOrigin::Top, {10, 20}, {210, 45}, {0.5f, 0}, {1, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + static_cast<int>(c.origin));
    list.Clear();
    Image& image = Filled({10, 20, 200, 100}, c.method, c.origin, 0.25f);
    image.SetSprite(sprite);
    list.AddImage(image, image.GetGameObject().GetComponent<RectTransform>()->ScreenRect());
    ASSERT_EQ(list.Vertices().size(), 4u);
    const UiVertex& first = list.Vertices()[0];
    const UiVertex& opposite = list.Vertices()[2];
    EXPECT_EQ(first.position, c.min);
    EXPECT_EQ(opposite.position, c.max);
    EXPECT_NEAR(glm::distance(first.uv, c.uvMin), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(opposite.uv, c.uvMax), 0.0f, 1e-6f);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, sprite->texture);
    Destroy(image.GetGameObject());
  }
}

TEST_F(UiDrawListTest, RadialFillSweepsFromTheOriginThroughTheCorners) {
  struct Case {
    FillOrigin origin;
    bool clockwise;
    std::vector<Vec2> fan;  // centre, then the edge points in sweep order
  };
  // A quarter of a 200×100 image at the origin: from an edge midpoint past one corner.
  const Case cases[] = {
      {FillOrigin::Top, true, {{100, 50}, {100, 0}, {200, 0}, {200, 50}}},
      {FillOrigin::Top, false, {{100, 50}, {100, 0}, {0, 0}, {0, 50}}},
      {FillOrigin::Bottom, true, {{100, 50}, {100, 100}, {0, 100}, {0, 50}}},
      {FillOrigin::Left, true, {{100, 50}, {0, 50}, {0, 0}, {100, 0}}},
      {FillOrigin::Right, false, {{100, 50}, {200, 50}, {200, 0}, {100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.origin) * 10 + c.clockwise);
    list.Clear();
    Image& image = Filled({0, 0, 200, 100}, FillMethod::Radial360, c.origin, 0.25f, c.clockwise);
    list.AddImage(image, {0, 0, 200, 100});
    const std::vector<Vec2> positions = Positions();
    ASSERT_EQ(positions.size(), c.fan.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
      EXPECT_NEAR(glm::distance(positions[i], c.fan[i]), 0.0f, 1e-3f) << i;
    EXPECT_EQ(list.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  }
}

TEST_F(UiDrawListTest, RadialFillCoversItsShareOfTheImage) {
  // At every eighth the swept part of the square is exactly that share of the image.
  Image& image = Filled({0, 0, 300, 120}, FillMethod::Radial360, FillOrigin::Bottom, 0.0f);
  for (int eighths = 0; eighths <= 8; ++eighths) {
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(eighths * 10 + clockwise);
      image.SetFillAmount(static_cast<float>(eighths) / 8.0f);
      image.SetFillClockwise(clockwise);
      list.Clear();
      list.AddImage(image, {0, 0, 300, 120});
      EXPECT_NEAR(Area(), 300.0f * 120.0f * static_cast<float>(eighths) / 8.0f, 0.5f);
      for (const Vec2& p : Positions()) {
        EXPECT_TRUE(p.x >= -1e-3f && p.x <= 300.001f && p.y >= -1e-3f && p.y <= 120.001f) << p.x << ", " << p.y;
      }
    }
  }
}

TEST_F(UiDrawListTest, FollowsTheToolkitDrawOrderAndBatchesByTexture) {
  // `canvas` comes first in the hierarchy but has the higher sort order (2): its green image and
  // the green's child blue draw after the red of a later canvas of order 1. A hidden image and a
  // transparent one emit nothing.
  auto colour = [](Image& image, render::Color color) -> Image& {
    image.SetColor(color);
    return image;
  };
  canvas.SetSortOrder(2);
  Image& green = colour(MakeImage(canvas, {0, 0, 10, 10}), {0, 1, 0, 1});
  colour(MakeImage(green, {0, 0, 5, 5}), {0, 0, 1, 1});
  Canvas& lower = MakeCanvas(1);
  colour(MakeImage(lower, {0, 0, 10, 10}), {1, 0, 0, 1});
  MakeImage(lower, {0, 0, 10, 10}).GetGameObject().SetActive(false);
  colour(MakeImage(lower, {0, 0, 10, 10}), {1, 1, 1, 0});
  Build();
  std::vector<Vec4> colours;
  for (std::size_t i = 0; i < list.Vertices().size(); i += 4) colours.push_back(list.Vertices()[i].color);
  EXPECT_EQ(colours, (std::vector<Vec4>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
  // All untextured: one command for all three.
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].indexCount, 18u);
}

TEST_F(UiDrawListTest, TextGlyphsComeFromTheAtlasAtTheScreenScale) {
  auto font = ShippedFont();
  ASSERT_NE(font, nullptr);
  MakeImage(canvas, {0, 0, 400, 100});
  auto& text = MakeRect(canvas, {100, 200, 400, 100}).GetGameObject().AddComponent<Text>();
  text.SetText("A B");
  text.SetFontSize(40);
  text.SetAlignment(Alignment::UpperLeft);
  MakeImage(canvas, {0, 0, 10, 10});

  Build(font.get());
  // Image, the text's two visible glyphs (the space has no bitmap), image: three batches.
  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[1].texture, font->Atlas());
  EXPECT_EQ(list.Commands()[1].indexCount, 12u);
  const UiVertex& a = list.Vertices()[4];
  const float heightAt1080 = list.Vertices()[6].position.y - a.position.y;
  // "A" sits at the rect's left edge, its top about the cap height below the rect's top.
  EXPECT_NEAR(a.position.x, 100.0f, 2.0f);
  EXPECT_NEAR(a.position.y, 200.0f + (font->Ascender() - 0.73f) * 40.0f, 3.0f);
  EXPECT_NEAR(heightAt1080, 0.73f * 40.0f, 2.0f);

  // Twice the screen: twice the canvas scale, glyphs rasterised twice as large.
  screen.Resize({3840, 2160});
  Build(font.get());
  const float heightAt2160 = list.Vertices()[6].position.y - list.Vertices()[4].position.y;
  EXPECT_NEAR(heightAt2160, 2.0f * heightAt1080, 2.0f);
  EXPECT_NEAR(list.Vertices()[4].position.x, 200.0f, 3.0f);
}

TEST_F(UiDrawListTest, GlyphsStayRightWhenTheAtlasFillsDuringABuild) {
  auto font = ShippedFont();
  ASSERT_NE(font, nullptr);
  constexpr int PixelSize = 180;
  // Most of the atlas taken by earlier glyphs (Latin and Greek letters: first count how many
  // fit), so this frame's text overflows it midway.
  std::vector<char32_t> earlier;
  for (char32_t c = U'a'; c <= U'z'; ++c) earlier.push_back(c);
  for (char32_t c = U'A'; c <= U'Z'; ++c) earlier.push_back(c);
  for (char32_t c = 0x3B1; c <= 0x3C9; ++c) earlier.push_back(c);
  for (char32_t c = 0x391; c <= 0x3A9; ++c) earlier.push_back(c);
  font->ClearAtlas();
  std::size_t fit = 0;
  for (const std::uint32_t start = font->Generation(); fit < earlier.size() && font->Generation() == start; ++fit)
    font->Glyph(earlier[fit], PixelSize);
  ASSERT_LT(fit, earlier.size()) << "the letters never filled the atlas";
  font->ClearAtlas();
  for (std::size_t i = 0; i + 8 < fit; ++i) font->Glyph(earlier[i], PixelSize);
  auto& text = MakeRect(canvas, {0, 0, 4000, 1000}).GetGameObject().AddComponent<Text>();
  text.SetText("0123456789%&@#?!$");
  text.SetFontSize(PixelSize);
  const std::uint32_t before = font->Generation();
  Build(font.get());
  ASSERT_NE(font->Generation(), before) << "the atlas never filled: the case is not exercised";

  const std::uint32_t after = font->Generation();
  const auto points = DecodeUtf8(text.GetText());
  ASSERT_EQ(list.Vertices().size(), points.size() * 4);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const AtlasGlyph& glyph = font->Glyph(points[i], PixelSize);
    EXPECT_NEAR(glm::distance(list.Vertices()[i * 4].uv * float(Font::AtlasSize), glyph.atlasRect.Min()), 0.0f, 1e-2f)
        << "glyph " << i;
  }
  EXPECT_EQ(font->Generation(), after);  // every glyph checked was already in the atlas
}

}  // namespace
}  // namespace ragduel::engine::uikit
