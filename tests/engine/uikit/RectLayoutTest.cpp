/*
 * Pins the arithmetic that turns anchors, pivot, position and size delta into canvas rects, and
 * the canvas scale that turns those into screen pixels. Each test builds a small tree under a
 * canvas, changes settings or the screen size, and reads the result back without ticking a frame,
 * so a rect has to reflect the latest settings of its parents and canvas at once. Y grows
 * downwards, so an anchor y of 1 is the bottom edge.
 */
#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

using RectLayoutTest = UiFixture;

TEST_F(RectLayoutTest, AnchorsPlaceRectsInTheirParentAndFollowScreenResizes) {
  struct Case {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Size is the anchor span times the parent size plus sizeDelta; the pivot point then lands on
    // the anchor point plus position. For the right-edge case at 1920: 100 + 1720 - 10 = 1810 is
    // the pivot x, and a pivot of 1 puts the left side at 1810 - 100 = 1710.
    render::Rect at1920, at2400;  // canvas units at 1920×1080 and 2400×1080 (both scale 1)
  };
  // Inside a parent inset by 100 units on every side: 1720×880 at (100, 100), 2200×880 when wider.
  const Case cases[] = {
      {"point anchor at the centre, offset",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {10, 20},
       {200, 100},
       {870, 510, 200, 100},
       {1110, 510, 200, 100}},
      {"stretched with an inset",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -20},
       {120, 110, 1680, 860},
       {120, 110, 2160, 860}},
      {"upper-left corner, pivot upper-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {5, 5},
       {50, 60},
       {105, 105, 50, 60},
       {105, 105, 50, 60}},
      {"bottom bar stretched across",
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, 0},
       {0, 80},
       {100, 900, 1720, 80},
       {100, 900, 2200, 80}},
      {"right edge, pivot right",
       {1, .5f},
       {1, .5f},
       {1, .5f},
       {-10, 0},
       {100, 40},
       {1710, 520, 100, 40},
       {2190, 520, 100, 40}},
  };
  Canvas& canvas = MakeCanvas();
  auto& inset = Create("inset", &canvas.GetTransform()).AddComponent<RectTransform>();
  inset.SetAnchors({0, 0}, {1, 1});
  // The pivot keeps its default here; the 200 units must come off evenly, 100 per side, for the
  // expected values to hold.
  inset.SetSizeDelta({-200, -200});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto& rect = Create("rect", &inset.GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.position);
    rect.SetSizeDelta(c.sizeDelta);
    // The previous case left the screen at 2400 wide, so each case has to set the first size
    // again. The rect itself is not touched between the two checks.
    screen.Resize({1920, 1080});
    ExpectRect(rect.CanvasRect(), c.at1920);
    screen.Resize({2400, 1080});
    ExpectRect(rect.CanvasRect(), c.at2400);
  }
}

TEST_F(RectLayoutTest, ChildFollowsItsParentsLaterChanges) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect(canvas, {100, 100, 400, 200});
  auto& child = Create("child", &parent.GetTransform()).AddComponent<RectTransform>();
  child.SetAnchors({0.5f, 0}, {1, 1});  // the right half, full height
  child.SetSizeDelta({0, 0});
  ExpectRect(child.CanvasRect(), {300, 100, 200, 200});
  // Only the parent changes. The child's anchors are fractions, so half of 600 gives both its new
  // x and its new width, 300.
  parent.SetSizeDelta({600, 300});
  parent.SetAnchoredPosition({0, 0});
  ExpectRect(child.CanvasRect(), {300, 0, 300, 300});
  // Re-parenting under another rect (through the Transform) takes the new parent's place.
  RectTransform& other = MakeRect(canvas, {1000, 500, 100, 100});
  child.GetTransform().SetParent(&other.GetTransform(), false);
  // The anchors carry over to the new parent: 1000 + 0.5 × 100 = 1050, and the width is the other
  // half, 50.
  ExpectRect(child.CanvasRect(), {1050, 500, 50, 100});
}

TEST_F(RectLayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect(canvas, {100, 100, 400, 200});
  auto& rect = Create("rect", &parent.GetTransform()).AddComponent<RectTransform>();
  rect.SetPivot({0.25f, 0.75f});  // off-centre, so a wrong pivot term shows
  // The anchor box ends at (500, 300) in the stretched case and at (300, 200) in the half-size
  // one. Offsets count from the box corners, so the rect's lower-right corner is (470, 260) and
  // then (270, 160).
  for (Vec2 anchorMax : {Vec2{1, 1}, Vec2{0.5f, 0.5f}}) {
    SCOPED_TRACE(anchorMax.x);
    rect.SetAnchors({0, 0}, anchorMax);
    rect.SetOffsetMin({10, 20});
    // Setting the maximum after the minimum must not disturb the upper-left corner; the rect check
    // covers both corners at once.
    rect.SetOffsetMax({-30, -40});
    const Vec2 boxMax = Vec2{100, 100} + anchorMax * Vec2{400, 200};
    ExpectRect(rect.CanvasRect(), render::Rect::FromMinMax({110, 120}, boxMax + Vec2{-30, -40}));
    EXPECT_NEAR(rect.OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rect.OffsetMax().y, -40, 1e-4f);
    rect.SetOffsetMin({0, 0});  // the lower-right corner stays put
    ExpectRect(rect.CanvasRect(), render::Rect::FromMinMax({100, 100}, boxMax + Vec2{-30, -40}));
  }
}

TEST_F(RectLayoutTest, CanvasScaleBlendsWidthAndHeightMatch) {
  struct Case {
    Vec2 screen;
    float match;
    // The expected scales follow (width / 1920)^(1 - match) × (height / 1080)^match. At 2400×1080
    // and match 0.5 that is the square root of 1.25, about 1.118.
    float scale;
  };
  const Case cases[] = {
      {{1920, 1080}, 1.0f, 1.0f},       {{3840, 2160}, 0.3f, 2.0f},  // same aspect: every match agrees
      {{2400, 1080}, 1.0f, 1.0f},                                    // a 20:9 phone, matching height: sizes as designed
      {{2400, 1080}, 0.0f, 1.25f},                                   // matching width
      {{2400, 1080}, 0.5f, 1.118034f},                               // geometric mean of 1.25 and 1
      {{1280, 720}, 1.0f, 2.0f / 3.0f}, {{2048, 1536}, 1.0f, 1536.0f / 1080},  // 4:3 tablet
  };
  Canvas& canvas = MakeCanvas();
  auto& bar = Create("bar", &canvas.GetTransform()).AddComponent<RectTransform>();
  bar.SetAnchors({0, 1}, {1, 1});  // an 80-unit bar along the bottom edge
  // With the pivot on the bottom edge the 80 units extend upwards, so at 3840×2160 and scale 2 the
  // bar's top is at 2160 - 160 = 2000.
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 80});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
    screen.Resize(c.screen);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    // In screen pixels the bar spans the whole width and sits on the bottom edge.
    ExpectRect(bar.ScreenRect(), {0, c.screen.y - 80 * c.scale, c.screen.x, 80 * c.scale}, 0.05f);
  }
}

TEST_F(RectLayoutTest, CanvasSettingsRejectValuesThatWouldBreakScaling) {
  Canvas& canvas = MakeCanvas();
  // A zero or negative reference size and an empty screen would otherwise lead to a division by
  // zero or a scale of zero.
  canvas.SetReferenceResolution({0, -5});
  canvas.SetMatchWidthOrHeight(std::nanf(""));
  screen.Resize({0, 0});
  // Infinity would pass the greater-than-zero check below, so finiteness is tested separately.
  EXPECT_TRUE(std::isfinite(canvas.ScaleFactor()));
  EXPECT_GT(canvas.ScaleFactor(), 0.0f);
  EXPECT_EQ(canvas.MatchWidthOrHeight(), 1.0f);
  canvas.SetMatchWidthOrHeight(7.0f);
  EXPECT_EQ(canvas.MatchWidthOrHeight(), 1.0f);
}

TEST_F(RectLayoutTest, NestedCanvasIsPlacedLikeAnElementUnderTheRootScale) {
  // Twice 1920×1080 in both directions, so the scale is 2 for any match value.
  screen.Resize({3840, 2160});
  Canvas& root = MakeCanvas();
  RectTransform& panel = MakeRect(root, {100, 50, 400, 300});
  Canvas& nested = panel.GetGameObject().AddComponent<Canvas>();
  EXPECT_FALSE(nested.IsRootCanvas());
  ExpectRect(panel.ScreenRect(), {200, 100, 800, 600});
  RectTransform& inside = MakeRect(panel, {10, 10, 20, 20});
  // The root scale applies once, however deep the element: (100 + 10) × 2 = 220 and (50 + 10) × 2
  // = 120. A nested canvas that scaled again would double these.
  ExpectRect(inside.ScreenRect(), {220, 120, 40, 40});
}

}  // namespace
}  // namespace ragduel::engine::uikit
