#pragma once
// LayoutGroup: places the direct children of its object instead of their own anchors. The
// children it places are those whose object is active itself and that have a RectTransform not
// marked IgnoreLayout, in sibling order. Any other child keeps its own placement.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/uikit/Alignment.h"

namespace ragduel::engine::uikit {

class RectTransform;

// Canvas units kept free inside the group's rect.
struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { _padding = padding; }
  // Where the block of children sits when it is smaller (or larger) than the padded area.
  Alignment ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(Alignment alignment) { _childAlignment = alignment; }

  // The children this group places, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

  // The rect of `child` (one of LayoutChildren(), else its own placement) inside `groupRect`, the
  // group's own rect; canvas units.
  render::Rect ChildRect(const RectTransform& child, const render::Rect& groupRect) const;

 protected:
  // The rect of the child at `index` of `children`.
  virtual render::Rect Place(const std::vector<RectTransform*>& children, std::size_t index,
                             const render::Rect& groupRect) const = 0;
  // The rect of children[index] when the children are lined up along `axis` (0: x, 1: y),
  // `spacing` apart, each keeping its SizeDelta except across the line, where `stretchAcross`
  // gives it the padded size. The line is placed by the child alignment, each child across it too.
  render::Rect PlaceInLine(const std::vector<RectTransform*>& children, std::size_t index, const render::Rect& groupRect,
                           int axis, float spacing, bool stretchAcross) const;
  // The group's rect without its padding.
  render::Rect ContentRect(const render::Rect& groupRect) const;
  // The offset that puts a block of `blockSize` inside `content` by the child alignment.
  Vec2 AlignedOrigin(const render::Rect& content, Vec2 blockSize) const;

 private:
  Padding _padding;
  Alignment _childAlignment = Alignment::UpperLeft;
};

}  // namespace ragduel::engine::uikit
