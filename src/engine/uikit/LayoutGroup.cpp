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
  if (found == children.end()) return child.PlaceIn(groupRect);
  return Place(children, static_cast<std::size_t>(found - children.begin()), groupRect);
}

render::Rect LayoutGroup::ContentRect(const render::Rect& groupRect) const {
  return {groupRect.x + _padding.left, groupRect.y + _padding.top, groupRect.width - _padding.left - _padding.right,
          groupRect.height - _padding.top - _padding.bottom};
}

Vec2 LayoutGroup::AlignedOrigin(const render::Rect& content, Vec2 blockSize) const {
  return content.Min() + (content.Size() - blockSize) * AlignmentPoint(_childAlignment);
}

}  // namespace ragduel::engine::uikit
