#pragma once
// Layout fitters: resize a layout's rect to its content, so a scroll view scrolls exactly over it.
//   GridLayoutSizeFitter::FitToContent(count)  lines n = ceil(count / constraint count); a grid with
//       a fixed row count grows in width: n × (cell width + spacing) + left + right padding; one with
//       a fixed column count grows in height: n × (cell height + spacing) + top + bottom padding.
//       The spacing is counted once per line (a trailing gap below the last row). A negative count
//       changes nothing; a grid with a flexible constraint is rejected (std::out_of_range).
//   VerticalLayoutSizeFitter::FitToContent()   height = the heights of every active rect below the
//       layout (at any depth) + spacing for each + top and bottom padding.
// Only the resized side changes; the other keeps its size.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::engine::uikit {
class GridLayoutGroup;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace ragduel::engine::uikit

namespace ragduel::ui {

class GridLayoutSizeFitter final : public engine::Component {
 public:
  void Set(engine::uikit::GridLayoutGroup* gridLayout, engine::uikit::RectTransform* gridTransform);
  void FitToContent(int elementsCount);

 private:
  engine::Ref<engine::uikit::GridLayoutGroup> _gridLayout;
  engine::Ref<engine::uikit::RectTransform> _gridTransform;
};

class VerticalLayoutSizeFitter final : public engine::Component {
 public:
  void Set(engine::uikit::VerticalLayoutGroup* layoutGroup, engine::uikit::RectTransform* layoutTransform);
  void FitToContent();

 private:
  engine::Ref<engine::uikit::VerticalLayoutGroup> _layoutGroup;
  engine::Ref<engine::uikit::RectTransform> _layoutTransform;
};

}  // namespace ragduel::ui
