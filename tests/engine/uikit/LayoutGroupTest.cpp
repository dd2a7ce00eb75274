#include "UiFixture.h"

namespace ragduel::engine::uikit {
namespace {

class LayoutGroupTest : public UiFixture {
 protected:
  // A 400×300 group at (100, 100) of the canvas.
  template <class Group>
  Group& MakeGroup() {
    RectTransform& rect = MakeRect(MakeCanvas(), {100, 100, 400, 300}, "group");
    return rect.GetGameObject().AddComponent<Group>();
  }
  RectTransform& AddChild(Component& group, Vec2 size) {
    // Anchors that would put it elsewhere: the group must override them.
    RectTransform& child = MakeRect(group, {999, 999, size.x, size.y}, "child");
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-10, -10});
    return child;
  }
};

TEST_F(LayoutGroupTest, VerticalStacksActiveChildrenWithPaddingSpacingAndAlignment) {
  auto& group = MakeGroup<VerticalLayoutGroup>();
  group.SetPadding({.left = 15, .right = 5, .top = 20, .bottom = 10});
  group.SetSpacing(10);
  RectTransform& first = AddChild(group, {50, 50});
  RectTransform& hidden = AddChild(group, {80, 80});
  hidden.GetGameObject().SetActive(false);
  RectTransform& second = AddChild(group, {100, 100});
  RectTransform& free = AddChild(group, {10, 10});
  free.SetIgnoreLayout(true);
  RectTransform& third = AddChild(group, {30, 30});

  ExpectRect(first.CanvasRect(), {115, 120, 50, 50});
  ExpectRect(second.CanvasRect(), {115, 180, 100, 100});
  ExpectRect(third.CanvasRect(), {115, 290, 30, 30});
  ExpectRect(free.CanvasRect(), {490, 390, 10, 10});  // its own anchors: the group's lower-right corner

  // Centred: the 200-unit stack sits in the middle of the 270-unit padded height, each child
  // in the middle of the 380-unit padded width.
  group.SetChildAlignment(Alignment::MiddleCenter);
  ExpectRect(first.CanvasRect(), {280, 155, 50, 50});
  ExpectRect(third.CanvasRect(), {290, 325, 30, 30});

  group.SetControlChildWidth(true);
  ExpectRect(second.CanvasRect(), {115, 215, 380, 100});

  // The hidden child takes its place once active; disabling the group frees every child.
  hidden.GetGameObject().SetActive(true);
  group.SetChildAlignment(Alignment::UpperLeft);
  ExpectRect(second.CanvasRect(), {115, 270, 380, 100});
  group.SetEnabled(false);
  ExpectRect(first.CanvasRect(), {490, 390, 50, 50});
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeftAndAlignsTheUsedBlock) {
  auto& grid = MakeGroup<GridLayoutGroup>();
  grid.SetCellSize({100, 50});
  grid.SetSpacing({10, 5});
  grid.SetPadding({.left = 20, .right = 10, .top = 10, .bottom = 0});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&AddChild(grid, {1, 1}));
  // Padded width 370 fits three columns (3 × 100 + 2 × 10 = 320).
  ExpectRect(cells[0]->CanvasRect(), {120, 110, 100, 50});
  ExpectRect(cells[2]->CanvasRect(), {340, 110, 100, 50});
  ExpectRect(cells[3]->CanvasRect(), {120, 165, 100, 50});

  // Lower-right: the 320×105 block ends at the padded area's lower-right corner (490, 400).
  grid.SetChildAlignment(Alignment::LowerRight);
  ExpectRect(cells[0]->CanvasRect(), {170, 295, 100, 50});
  ExpectRect(cells[4]->CanvasRect(), {280, 350, 100, 50});
}

TEST_F(LayoutGroupTest, GridColumnCountByConstraint) {
  struct Case {
    const char* label;
    GridConstraint constraint;
    int count;
    Vec2 cell, spacing;
    std::size_t children;
    int columns;
  };
  // The group is 400 units wide without padding.
  const Case cases[] = {
      {"flexible, exact fit", GridConstraint::Flexible, 1, {100, 10}, {0, 0}, 9, 4},
      {"flexible, spacing costs a column", GridConstraint::Flexible, 1, {100, 10}, {1, 0}, 9, 3},
      {"flexible, fewer children than fit", GridConstraint::Flexible, 1, {100, 10}, {0, 0}, 2, 2},
      {"flexible, cell wider than the group", GridConstraint::Flexible, 1, {500, 10}, {0, 0}, 3, 1},
      {"flexible, zero-width cells", GridConstraint::Flexible, 1, {0, 10}, {0, 0}, 6, 6},
      {"flexible, negative spacing eats the cell", GridConstraint::Flexible, 1, {10, 10}, {-20, 0}, 6, 6},
      {"fixed columns", GridConstraint::FixedColumnCount, 2, {100, 10}, {0, 0}, 5, 2},
      {"fixed rows", GridConstraint::FixedRowCount, 2, {100, 10}, {0, 0}, 5, 3},
      {"fixed rows, count below one", GridConstraint::FixedRowCount, 0, {100, 10}, {0, 0}, 5, 5},
  };
  auto& grid = MakeGroup<GridLayoutGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    grid.SetConstraint(c.constraint, c.count);
    grid.SetCellSize(c.cell);
    grid.SetSpacing(c.spacing);
    EXPECT_EQ(grid.ColumnCount(c.children, {0, 0, 400, 300}), c.columns);
  }
  // Placing children with zero-width cells stays finite.
  grid.SetConstraint(GridConstraint::Flexible);
  grid.SetCellSize({0, 10});
  grid.SetSpacing({0, 0});
  RectTransform& child = AddChild(grid, {1, 1});
  AddChild(grid, {1, 1});
  ExpectRect(child.CanvasRect(), {100, 100, 0, 10});
}

}  // namespace
}  // namespace ragduel::engine::uikit
