#pragma once
// HorizontalLayoutGroup: lines its children up from left to right, `Spacing` apart. Each child keeps
// its SizeDelta as its size (its anchors are ignored) unless ControlChildHeight stretches it to the
// padded height. The whole row is placed by the child alignment; each child is placed down the
// row by the vertical part of it.
#include "engine/uikit/LayoutGroup.h"

namespace ragduel::engine::uikit {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  bool ControlChildHeight() const { return _controlChildHeight; }
  void SetControlChildHeight(bool control) { _controlChildHeight = control; }

 protected:
  render::Rect Place(const std::vector<RectTransform*>& children, std::size_t index,
                     const render::Rect& groupRect) const override;

 private:
  float _spacing = 0.0f;  // canvas units between neighbours
  bool _controlChildHeight = false;
};

}  // namespace ragduel::engine::uikit
