/*
 * Delegates to the inherited PlaceInLine along axis 0, so a row differs from other lines only in
 * the arguments passed.
 */
#include "engine/uikit/HorizontalLayoutGroup.h"

namespace ragduel::engine::uikit {

render::Rect HorizontalLayoutGroup::Place(const std::vector<RectTransform*>& children, std::size_t index,
                                          const render::Rect& groupRect) const {
  return PlaceInLine(children, index, groupRect, /*axis=*/0, _spacing, _controlChildHeight);
}

}  // namespace ragduel::engine::uikit
