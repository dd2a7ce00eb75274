/*
 * Sanitises fill and border settings as they are set, and works out which part of a rect a
 * straight fill leaves visible. VisibleRect relies on the fill amount already lying in 0..1.
 */
#include "engine/uikit/Image.h"

#include <algorithm>
#include <cmath>

namespace ragduel::engine::uikit {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetBorder(ImageBorder border) {
  // Negative, NaN and infinite sides become 0 one by one, leaving the other sides as given.
  auto side = [](float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; };
  _border = {side(border.left), side(border.top), side(border.right), side(border.bottom)};
}

// A rect at x 10, width 200, filled 0.25 from the right becomes width 50 at x 160. Any horizontal
// origin other than Right keeps the left edge. Radial fills return the full rect, since a
// rectangle can't describe a wedge.
render::Rect Image::VisibleRect(const render::Rect& rect) const {
  if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) return rect;
  render::Rect visible = rect;
  if (_fillMethod == FillMethod::Horizontal) {
    visible.width = rect.width * _fillAmount;
    if (_fillOrigin == FillOrigin::Right) visible.x = rect.x + rect.width - visible.width;
  } else {
    visible.height = rect.height * _fillAmount;
    // Screen y grows downwards: a fill from the bottom keeps the rect's lower edge.
    if (_fillOrigin != FillOrigin::Top) visible.y = rect.y + rect.height - visible.height;
  }
  return visible;
}

}  // namespace ragduel::engine::uikit
