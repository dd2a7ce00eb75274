/*
 * Stacks children along the vertical axis by passing this group's spacing and width setting to the
 * shared PlaceInLine.
 */
#include "engine/uikit/VerticalLayoutGroup.h"

namespace ragduel::engine::uikit {

render::Rect VerticalLayoutGroup::Place(const std::vector<RectTransform*>& children, std::size_t index,
                                        const render::Rect& groupRect) const {
  return PlaceInLine(children, index, groupRect, /*axis=*/1, _spacing, _controlChildWidth);
}

}  // namespace ragduel::engine::uikit
