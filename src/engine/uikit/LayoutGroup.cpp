/*
 * Computes where a layout group puts each child, on request and without storing anything.
 * ChildRect gathers the children, finds the asked one's index and hands both to the subclass's
 * Place; PlaceInLine is the shared arithmetic for groups that line children up along one axis.
 */
#include "engine/uikit/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/uikit/RectTransform.h"

namespace ragduel::engine::uikit {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (Transform* child : GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (object.IsDestroyPending() || !object.ActiveSelf()) continue;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect && !rect->IgnoreLayout()) children.push_back(rect);
  }
  return children;
}

render::Rect LayoutGroup::ChildRect(const RectTransform& child, const render::Rect& groupRect) const {
  const std::vector<RectTransform*> children = LayoutChildren();
  const auto found = std::find(children.begin(), children.end(), &child);
  // A child the group does not place, such as one on an inactive object, falls back to its own
  // anchors.
  if (found == children.end()) return child.PlaceIn(groupRect);
  return Place(children, static_cast<std::size_t>(found - children.begin()), groupRect);
}

render::Rect LayoutGroup::PlaceInLine(const std::vector<RectTransform*>& children, std::size_t index,
                                      const render::Rect& groupRect, int axis, float spacing, bool stretchAcross) const {
  const render::Rect content = ContentRect(groupRect);
  const int across = 1 - axis;
  auto sizeOf = [&](const RectTransform* child) {
    Vec2 size = child->SizeDelta();
    if (stretchAcross) size[across] = content.Size()[across];
    return size;
  };
  // Worked example: widths 50, 30 and 20 with spacing 10 give a line of 120, and index 2 has 100
  // before it. In content 200 wide with an alignment point of 0.5, the line starts 40 in and that
  // child 140 in.
  float line = 0.0f;
  float before = 0.0f;  // length of the children before `index`, with their spacing
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i == index) before = line;
    // Spacing goes between children only, so the last one adds none.
    line += sizeOf(children[i])[axis] + (i + 1 < children.size() ? spacing : 0.0f);
  }
  const Vec2 size = sizeOf(children[index]);
  // Along the axis the whole line is aligned as one block; across it each child is aligned by its
  // own size.
  Vec2 block{0.0f}, own{0.0f};
  block[axis] = line;
  own[across] = size[across];
  Vec2 origin;
  origin[axis] = AlignedOrigin(content, block)[axis] + before;
  origin[across] = AlignedOrigin(content, own)[across];
  return {origin.x, origin.y, size.x, size.y};
}

render::Rect LayoutGroup::ContentRect(const render::Rect& groupRect) const {
  return {groupRect.x + _padding.left, groupRect.y + _padding.top, groupRect.width - _padding.left - _padding.right,
          groupRect.height - _padding.top - _padding.bottom};
}

Vec2 LayoutGroup::AlignedOrigin(const render::Rect& content, Vec2 blockSize) const {
  // The free space may be negative: an oversized block then spills over the edges in the
  // alignment's proportion.
  return content.Min() + (content.Size() - blockSize) * AlignmentPoint(_childAlignment);
}

}  // namespace ragduel::engine::uikit
