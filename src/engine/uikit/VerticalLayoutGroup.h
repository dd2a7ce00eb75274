#pragma once
// VerticalLayoutGroup: stacks its children from the top down, `Spacing` apart. Each child keeps
// its SizeDelta as its size (its anchors are ignored) unless ControlChildWidth stretches it to
// the padded width. The whole stack is placed by the child alignment; each child is placed
// across by the horizontal part of it.
#include "engine/uikit/LayoutGroup.h"

namespace ragduel::engine::uikit {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  bool ControlChildWidth() const { return _controlChildWidth; }
  void SetControlChildWidth(bool control) { _controlChildWidth = control; }

 protected:
  render::Rect Place(const std::vector<RectTransform*>& children, std::size_t index,
                     const render::Rect& groupRect) const override;

 private:
  float _spacing = 0.0f;  // canvas units between neighbours
  bool _controlChildWidth = false;
};

}  // namespace ragduel::engine::uikit
