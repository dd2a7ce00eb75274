// The toolkit pieces screens are made of: the horizontal layout group, the slider, canvas groups
// and sliced (nine-slice) images.
#include <algorithm>
#include <cmath>

#include "engine/uikit/UiDrawList.h"

#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

class ToolkitPiecesTest : public UiFixture {};

TEST_F(ToolkitPiecesTest, HorizontalRowKeepsSizesSpacingPaddingAndAlignment) {
  RectTransform& groupRect = MakeRect(MakeCanvas(), {100, 100, 400, 300}, "group");
  auto& group = groupRect.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetPadding({.left = 15, .right = 5, .top = 20, .bottom = 10});
  group.SetSpacing(10);
  // The 999 positions are far from any expected place, so the checks pass only if the group sets
  // the position while keeping the size.
  RectTransform& first = MakeRect(group, {999, 999, 50, 40}, "first");
  RectTransform& hidden = MakeRect(group, {999, 999, 80, 80}, "hidden");
  hidden.GetGameObject().SetActive(false);
  RectTransform& second = MakeRect(group, {999, 999, 100, 60}, "second");
  ExpectRect(first.CanvasRect(), {115, 120, 50, 40});
  // The inactive child takes neither width nor spacing: 100 + 15 + 50 + 10 = 175. Counting it
  // would give 265.
  ExpectRect(second.CanvasRect(), {175, 120, 100, 60});

  // Centred: the 160-unit row sits in the middle of the 380-unit padded width, each child in the
  // middle of the padded height; stretched children take that height.
  group.SetChildAlignment(Alignment::MiddleCenter);
  // Across: 115 + (380 - 160) / 2 = 225. Down: the padded height is 300 - 30 = 270, so 120 + (270
  // - 40) / 2 = 235.
  ExpectRect(first.CanvasRect(), {225, 235, 50, 40});
  ExpectRect(second.CanvasRect(), {285, 225, 100, 60});
  group.SetControlChildHeight(true);
  // Controlling the height alone leaves x and width as they were.
  ExpectRect(second.CanvasRect(), {285, 120, 100, 270});
}

// One press and drag on a slider. The limits are passed on as given, so minValue may be the larger
// one, and expected is the value once the pointer has reached dragX.
struct SliderCase {
  const char* name;
  float minValue, maxValue;
  bool wholeNumbers;
  float downX, dragX;  // canvas units; the slider spans x 100..500
  float expected;
};

class SliderTest : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, FollowsThePressingPointerAlongItsRect) {
  const SliderCase& c = GetParam();
  Canvas& canvas = MakeCanvas();
  Image& track = MakeImage(canvas, {100, 100, 400, 40}, "slider");
  auto& slider = track.GetGameObject().AddComponent<Slider>();
  // Starts with no size, so any width measured later comes from the slider.
  RectTransform& fill = MakeRect(track, {0, 0, 0, 0}, "fill");
  slider.SetFillRect(&fill);
  slider.SetRange(c.minValue, c.maxValue);
  slider.SetWholeNumbers(c.wholeNumbers);
  std::vector<float> changes;
  slider.OnValueChanged.Subscribe([&](float value) { changes.push_back(value); });

  // The press has to land on the track, which covers y 100 to 140, for the slider to take hold of
  // this pointer.
  events.PointerDown({c.downX, 120});
  events.PointerDrag({c.dragX, 400});  // off the track vertically: still the pressing pointer
  events.PointerUp({c.dragX, 400});
  EXPECT_NEAR(slider.Value(), c.expected, 1e-4f);
  // Stops the test here when no event arrived, since back() on an empty vector is undefined.
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back(), c.expected, 1e-4f);
  // The fill reaches the value's point.
  EXPECT_NEAR(fill.CanvasRect().width, 400.0f * slider.NormalizedValue(), 1e-3f);
  // A drag after the pointer came up changes nothing.
  events.PointerDrag({100, 120});
  // x 100 is the track's start, so a slider still following the pointer would drop to its minimum.
  EXPECT_NEAR(slider.Value(), c.expected, 1e-4f);
}

// The value is the pointer's fraction of the 400-unit track mapped onto the range. For
// WholeNumbersRound, (262 - 100) / 400 × 10 = 4.05 rounds to 4; the swapped range acts as 0 to 10,
// so x 200 gives 2.5. GoogleTest builds test names from the case names, which must therefore be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SliderTest,
                         ::testing::Values(SliderCase{"Middle", 0, 1, false, 120, 300, 0.5f},
                                           SliderCase{"PastTheEndsIsClamped", 0, 1, false, 300, 900, 1.0f},
                                           SliderCase{"BeforeTheStartIsClamped", -2, 2, false, 300, 20, -2.0f},
                                           SliderCase{"WholeNumbersRound", 0, 10, true, 120, 262, 4.0f},
                                           SliderCase{"SwappedRangeIsTakenInOrder", 10, 0, false, 120, 200, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolkitPiecesTest, CanvasGroupsFadeGateAndLetPointsThrough) {
  Canvas& canvas = MakeCanvas();
  Image& below = MakeImage(canvas, {0, 0, 400, 400}, "below");
  RectTransform& panel = MakeRect(canvas, {0, 0, 400, 400}, "panel");
  auto& outer = panel.GetGameObject().AddComponent<CanvasGroup>();
  RectTransform& inner = MakeRect(panel, {0, 0, 400, 400}, "inner");
  auto& nested = inner.GetGameObject().AddComponent<CanvasGroup>();
  Image& top = MakeImage(inner, {0, 0, 200, 200}, "top");
  auto& button = top.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.OnClick.Subscribe([&] { ++clicks; });

  outer.SetAlpha(0.5f);
  nested.SetAlpha(0.5f);
  UiDrawList list;
  list.Build(app->Scenes(), nullptr);
  // Two images of four vertices each; the panels carry only groups and draw nothing. The earlier
  // sibling comes first, so index 0 belongs to the lower image and index 4 to the button's. The
  // assert guards the indexing below.
  ASSERT_EQ(list.Vertices().size(), 8u);
  EXPECT_FLOAT_EQ(list.Vertices()[0].color.w, 1.0f);   // outside every group
  EXPECT_FLOAT_EQ(list.Vertices()[4].color.w, 0.25f);  // both groups multiply

  events.Click({50, 50});
  EXPECT_EQ(clicks, 1);
  nested.SetInteractable(false);
  events.Click({50, 50});
  EXPECT_EQ(clicks, 1) << "a group that is not interactable gates its controls";
  nested.SetInteractable(true);
  outer.SetBlocksRaycasts(false);
  // Only the outer group stops blocking, yet the button's image under the nested group drops out
  // of the hits too.
  EXPECT_EQ(UiHitTest(app->Scenes(), {50, 50}), std::vector<Graphic*>{&below});
  events.Click({50, 50});
  EXPECT_EQ(clicks, 1) << "points pass through a group that does not block raycasts";
  // A disabled group says nothing any more.
  outer.SetEnabled(false);
  nested.SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(top.GetGameObject()), 1.0f);
  // The outer group still has blocking switched off, but while disabled that setting no longer
  // counts, so the click reaches the button again.
  events.Click({50, 50});
  EXPECT_EQ(clicks, 2);
}

struct SliceCase {
  const char* name;
  render::Rect rect;                        // screen pixels
  // Columns with no width are left out, so the list may be shorter than three.
  std::vector<float> expectedColumnWidths;  // of the drawn columns, left to right
};

class SlicedImageTest : public UiFixture, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedImageTest, CornersKeepTheirSizeAndTheMiddleStretches) {
  const SliceCase& c = GetParam();
  Image& image = MakeImage(MakeCanvas(), c.rect);
  MakeRounded(image, 10);  // a 22×22 texture, 10-pixel borders
  UiDrawList list;
  // The image goes straight into the list with its pixel rect, without walking the scenes, so the
  // expected widths need no canvas scale.
  list.AddImage(image, c.rect);
  std::vector<float> xs;
  for (const UiVertex& vertex : list.Vertices()) xs.push_back(vertex.position.x);
  std::sort(xs.begin(), xs.end());
  // Neighbouring patches share edges, so each x occurs several times. Sorting puts equal values
  // side by side, which std::unique needs, and what remains is one more edge than there are
  // columns.
  xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }), xs.end());
  // Must stop the test on a mismatch, because the loop indexes the expected widths and xs[1] is
  // read afterwards.
  ASSERT_EQ(xs.size(), c.expectedColumnWidths.size() + 1);
  for (std::size_t column = 0; column + 1 < xs.size(); ++column)
    EXPECT_NEAR(xs[column + 1] - xs[column], c.expectedColumnWidths[column], 1e-3f) << column;
  // The corner's inner edge samples the border's last texel column, whatever the size.
  const auto corner = std::find_if(list.Vertices().begin(), list.Vertices().end(),
                                   [&](const UiVertex& v) { return std::abs(v.position.x - xs[1]) < 1e-4f; });
  ASSERT_NE(corner, list.Vertices().end());
  // The texture coordinate stays at 10 of 22 texels even in the narrow case, where the corner is
  // drawn only 5 pixels wide: the border is squeezed, not cropped.
  EXPECT_NEAR(corner->uv.x, 10.0f / 22.0f, 1e-4f);
}

// The middle gets what the two 10-pixel borders leave: 300 - 20 = 280, and nothing at a width of
// 20. At a width of 10 the borders are halved to 5 each so that they do not overlap.
INSTANTIATE_TEST_SUITE_P(Cases, SlicedImageTest,
                         ::testing::Values(SliceCase{"Wide", {0, 0, 300, 60}, {10, 280, 10}},
                                           SliceCase{"ExactlyTheBorders", {0, 0, 20, 60}, {10, 10}},
                                           SliceCase{"NarrowerShrinksTheBorders", {0, 0, 10, 60}, {5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::engine::uikit
