// A window asked larger than the display is reduced to its usable area, keeping its shape, and
// placed inside it; one that fits is left as asked. (The game's own window: tests/e2e.)
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace ragduel::engine::render {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  Rect usable;
  Vec2 decorations;
  WindowPlacement expected;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWindowTest, ReducesToTheUsableAreaKeepingTheShape) {
  const FitCase& c = GetParam();
  const WindowPlacement placed = FitWindow(c.width, c.height, c.usable, c.decorations);
  EXPECT_EQ(placed.width, c.expected.width);
  EXPECT_EQ(placed.height, c.expected.height);
  EXPECT_EQ(placed.x, c.expected.x);
  EXPECT_EQ(placed.y, c.expected.y);
  EXPECT_EQ(placed.reduced, c.expected.reduced);
  // Inside the area, frame included.
  EXPECT_GE(placed.x - c.decorations.x / 2, c.usable.x - 1);
  EXPECT_LE(placed.x + placed.width + c.decorations.x / 2, c.usable.Max().x + 1);
  EXPECT_LE(placed.y + placed.height + c.decorations.y / 2, c.usable.Max().y + 1);
}

// A 1920×1080 display whose usable area loses a 40-point task bar at the top: (0, 40) 1920×1040.
constexpr Rect Desktop{0, 40, 1920, 1040};

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitWindowTest,
    ::testing::Values(
        FitCase{"FitsAsAskedAndIsCentred", 1280, 720, Desktop, {0, 0}, {320, 200, 1280, 720, false}},
        FitCase{"TooTallShrinksToTheAreasHeight", 1920, 1080, Desktop, {0, 0}, {36, 40, 1848, 1040, true}},
        FitCase{"TooWideShrinksToTheAreasWidth", 3840, 1080, Desktop, {0, 0}, {0, 290, 1920, 540, true}},
        FitCase{"TheFrameCountsToo", 1920, 1040, Desktop, {2, 30}, {28, 55, 1864, 1010, true}},
        FitCase{"AnAreaOffTheOrigin", 800, 600, Rect{1920, 0, 1280, 1024}, {0, 0}, {2160, 212, 800, 600, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::engine::render
