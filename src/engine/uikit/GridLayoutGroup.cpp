/*
 * Computes a child's cell from its index alone: ColumnCount settles the columns, then Place
 * derives the rows, aligns the block of used cells inside the padded rect and steps to the cell.
 * Each Place call repeats this from the current settings, so no layout state is kept between
 * children.
 */
#include "engine/uikit/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace ragduel::engine::uikit {

int GridLayoutGroup::ColumnCount(std::size_t childCount, const render::Rect& groupRect) const {
  const int count = static_cast<int>(std::max<std::size_t>(childCount, 1));
  switch (_constraint) {
    case GridConstraint::FixedColumnCount:
      return _constraintCount;
    case GridConstraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return (count + _constraintCount - 1) / _constraintCount;
    case GridConstraint::Flexible:
      break;
  }
  // Cells of no width (or spacing that eats them) would fit without end: one row holds them all.
  const float pitch = _cellSize.x + _spacing.x;
  if (!(pitch > 0.0f)) return count;
  // One spacing is added because n cells have n - 1 gaps. With width 430, cells of 100 and spacing
  // 10, 440 / 110 gives 4 columns, where 430 / 110 would give 3.
  const float fit = std::floor((ContentRect(groupRect).width + _spacing.x) / pitch);
  if (!(fit >= 1.0f)) return 1;
  // Compared as floats before the cast, so a fit too large for an int is never converted.
  return fit >= static_cast<float>(count) ? count : static_cast<int>(fit);
}

render::Rect GridLayoutGroup::Place(const std::vector<RectTransform*>& children, std::size_t index,
                                    const render::Rect& groupRect) const {
  const int columns = ColumnCount(children.size(), groupRect);
  const int count = static_cast<int>(children.size());
  const int rows = (count + columns - 1) / columns;
  // With fewer children than columns, only the occupied columns count towards the block, so 2
  // children in 5 fixed columns are aligned as a pair.
  const int usedColumns = std::min(columns, count);
  const Vec2 block{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
                   rows * _cellSize.y + (rows - 1) * _spacing.y};
  const Vec2 origin = AlignedOrigin(ContentRect(groupRect), block);
  // With 3 columns, index 4 falls in column 1, row 1.
  const int column = static_cast<int>(index) % columns;
  const int row = static_cast<int>(index) / columns;
  return {origin.x + column * (_cellSize.x + _spacing.x), origin.y + row * (_cellSize.y + _spacing.y), _cellSize.x,
          _cellSize.y};
}

}  // namespace ragduel::engine::uikit
