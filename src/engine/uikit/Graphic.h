#pragma once
// Graphic: base of every UI element that draws (Image, Text). It has a colour, a tint set by the
// selectable that targets it (drawn colour = colour × tint), and decides whether the hit test
// sees it. Its rect is its object's RectTransform; a graphic without one is never hit.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace ragduel::engine::uikit {

class Graphic : public Component {
 public:
  render::Color GetColor() const { return _color; }
  void SetColor(render::Color color) { _color = color; }

  // Owned by the selectable (button, toggle) that uses this graphic as its target.
  render::Color Tint() const { return _tint; }
  void SetTint(render::Color tint) { _tint = tint; }
  render::Color DrawnColor() const { return _color * _tint; }

  // When false the hit test passes through this graphic to whatever lies beneath.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

 private:
  render::Color _color = render::Color::White();
  render::Color _tint = render::Color::White();
  bool _raycastTarget = true;
};

}  // namespace ragduel::engine::uikit
