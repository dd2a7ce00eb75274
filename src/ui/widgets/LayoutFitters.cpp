/*
 * Computes a layout's size once per call from its current settings and writes it to the rect.
 * Nothing here follows later changes, so the caller fits again after the content changes. Until
 * Set() has given both parts, fitting does nothing.
 */
#include "ui/widgets/LayoutFitters.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/VerticalLayoutGroup.h"

namespace ragduel::ui {

using engine::uikit::GridConstraint;

void GridLayoutSizeFitter::Set(engine::uikit::GridLayoutGroup* gridLayout, engine::uikit::RectTransform* gridTransform) {
  _gridLayout = gridLayout;
  _gridTransform = gridTransform;
}

void GridLayoutSizeFitter::FitToContent(int elementsCount) {
  const engine::uikit::GridLayoutGroup* grid = _gridLayout.Get();
  engine::uikit::RectTransform* rect = _gridTransform.Get();
  if (elementsCount < 0 || !grid || !rect) return;
  // Reached only with both parts set and a count of 0 or more; other calls return quietly before
  // this.
  if (grid->Constraint() == GridConstraint::Flexible)
    throw std::out_of_range("GridLayoutSizeFitter: the grid needs a fixed row or column count");
  const int perLine = grid->ConstraintCount();
  // Integer ceiling: 7 elements at 3 per line give (7 + 2) / 3 = 3 lines. With cells 100 high,
  // spacing 10 and padding 5 + 5, the height is 300 + 30 + 10 = 340. No elements leave just the
  // padding.
  const auto lines = static_cast<float>((elementsCount + perLine - 1) / perLine);
  const engine::uikit::Padding padding = grid->GetPadding();
  engine::Vec2 size = rect->SizeDelta();
  if (grid->Constraint() == GridConstraint::FixedRowCount)
    size.x = lines * grid->CellSize().x + lines * grid->Spacing().x + padding.left + padding.right;
  else
    size.y = lines * grid->CellSize().y + lines * grid->Spacing().y + padding.top + padding.bottom;
  rect->SetSizeDelta(size);
}

void VerticalLayoutSizeFitter::Set(engine::uikit::VerticalLayoutGroup* layoutGroup,
                                   engine::uikit::RectTransform* layoutTransform) {
  _layoutGroup = layoutGroup;
  _layoutTransform = layoutTransform;
}

void VerticalLayoutSizeFitter::FitToContent() {
  const engine::uikit::VerticalLayoutGroup* group = _layoutGroup.Get();
  engine::uikit::RectTransform* layout = _layoutTransform.Get();
  if (!group || !layout) return;
  float height = 0.0f;
  int count = 0;
  for (auto* rect : layout->GetGameObject().GetComponentsInChildren<engine::uikit::RectTransform>(false)) {
    // The search also yields the layout's own rect; counting it would add the old height at every
    // call.
    if (rect == layout) continue;
    height += rect->CanvasRect().height;
    ++count;
  }
  const engine::uikit::Padding padding = group->GetPadding();
  engine::Vec2 size = layout->SizeDelta();
  // Rects 40 and 60 high with spacing 10 and padding 5 + 5 give 100 + 20 + 10 = 130.
  size.y = height + group->Spacing() * static_cast<float>(count) + padding.top + padding.bottom;
  layout->SetSizeDelta(size);
}

}  // namespace ragduel::ui
