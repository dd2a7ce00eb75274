/*
 * Checks how an Image limits its fill amount and which part of a rect it leaves visible for the
 * types, fill methods and origins tried. The visible rect is worked out from the component's
 * settings and the rect passed in.
 */
#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

using ImageTest = UiFixture;

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  Image& image = Create().AddComponent<Image>();
  struct Case {
    float given, kept;
  };
  // NaN compares false with everything, so a plain min/max clamp could let it through; it has to
  // come out as 0.
  for (const Case& c : {Case{0.3f, 0.3f}, Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{std::nanf(""), 0.0f},
                        Case{INFINITY, 1.0f}, Case{-INFINITY, 0.0f}}) {
    SCOPED_TRACE(c.given);
    image.SetFillAmount(c.given);
    EXPECT_EQ(image.FillAmount(), c.kept);
  }
}

TEST_F(ImageTest, VisibleRectFillsFromTheOrigin) {
  struct Case {
    ImageType type;
    FillMethod method;
    FillOrigin origin;
    render::Rect visible;
  };
  // A quarter-filled 200×100 rect at (10, 20); screen y grows downwards.
  const Case cases[] = {
      {ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, {10, 20, 200, 100}},
      {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, {10, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, {160, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Vertical, FillOrigin::Bottom, {10, 95, 200, 25}},
      {ImageType::Filled, FillMethod::Vertical, FillOrigin::Top, {10, 20, 200, 25}},
      {ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, {10, 20, 200, 100}},
  };
  Image& image = Create().AddComponent<Image>();
  image.SetFillAmount(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + static_cast<int>(c.origin));
    image.SetType(c.type);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    // Right and Bottom move the start as well as the size: 10 + 0.75 × 200 = 160 and 20 + 0.75 ×
    // 100 = 95. Simple ignores the amount, and Radial360 keeps the full rect.
    ExpectRect(image.VisibleRect({10, 20, 200, 100}), c.visible);
  }
}

}  // namespace
}  // namespace ragduel::engine::uikit
