#pragma once
// GridLayoutGroup: places its children in cells of one size, row by row from the upper-left
// corner. The number of columns fits the padded width (Flexible), or is fixed, or follows from a
// fixed number of rows. The block of cells in use is placed by the child alignment.
#include "engine/uikit/LayoutGroup.h"

namespace ragduel::engine::uikit {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 size) { _cellSize = size; }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 spacing) { _spacing = spacing; }
  GridConstraint Constraint() const { return _constraint; }
  // A count below 1 counts as 1.
  void SetConstraint(GridConstraint constraint, int count = 1) {
    _constraint = constraint;
    _constraintCount = count < 1 ? 1 : count;
  }
  int ConstraintCount() const { return _constraintCount; }

  // Columns used for `childCount` children inside `groupRect`; at least 1.
  int ColumnCount(std::size_t childCount, const render::Rect& groupRect) const;

 protected:
  render::Rect Place(const std::vector<RectTransform*>& children, std::size_t index,
                     const render::Rect& groupRect) const override;

 private:
  Vec2 _cellSize{100.0f, 100.0f};  // canvas units
  Vec2 _spacing{0.0f};             // canvas units between cells
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 1;
};

}  // namespace ragduel::engine::uikit
