/*
 * Tracks whether a control is pressed and allowed to act, and recolours its target graphic after
 * each state change. Clicks and pointer moves that pass the checks go on to the virtual hooks.
 */
#include "engine/uikit/Selectable.h"

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"

namespace ragduel::engine::uikit {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(GetGameObject());
}

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) _pressed = false;
  ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic returns to white, or it would keep this control's last tint.
  if (Graphic* previous = _targetGraphic.Get()) previous->SetTint(render::Color::White());
  _targetGraphic = graphic;
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyTint();
}

void Selectable::PointerDown() {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
}

// Releases without asking IsInteractable(), so a control blocked during a press does not stay
// pressed.
void Selectable::PointerUp() {
  _pressed = false;
  ApplyTint();
}

void Selectable::PointerClick() {
  if (IsInteractable()) OnClicked();
}

void Selectable::PointerMove(Vec2 screenPoint) {
  if (_pressed && IsInteractable()) OnPointerAt(screenPoint);
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = _targetGraphic.Get();
  if (!graphic) return;
  // Disabled wins over pressed; a blocking CanvasGroup does not change the tint.
  graphic->SetTint(!_interactable ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
}

}  // namespace ragduel::engine::uikit
