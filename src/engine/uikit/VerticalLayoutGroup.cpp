#include "engine/uikit/VerticalLayoutGroup.h"

#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::uikit {

render::Rect VerticalLayoutGroup::Place(const std::vector<RectTransform*>& children, std::size_t index,
                                        const render::Rect& groupRect) const {
  const render::Rect content = ContentRect(groupRect);
  auto sizeOf = [&](const RectTransform* child) {
    Vec2 size = child->SizeDelta();
    if (_controlChildWidth) size.x = content.width;
    return size;
  };
  float stackHeight = 0.0f;
  float above = 0.0f;  // height of the children before `index`, with their spacing
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i == index) above = stackHeight;
    stackHeight += sizeOf(children[i]).y + (i + 1 < children.size() ? _spacing : 0.0f);
  }
  const Vec2 size = sizeOf(children[index]);
  const float top = AlignedOrigin(content, {0.0f, stackHeight}).y + above;
  const float left = AlignedOrigin(content, {size.x, 0.0f}).x;
  return {left, top, size.x, size.y};
}

}  // namespace ragduel::engine::uikit
