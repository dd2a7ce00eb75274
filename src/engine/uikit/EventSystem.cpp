/*
 * Turns pointer and text calls into calls on selectables and input fields. PointerDown resolves a
 * target and stores it under the pointer id, PointerDrag feeds that stored target wherever the
 * pointer goes, and PointerUp hit tests again to decide on a click. Text goes through
 * FocusedField, which is set by a click or by Focus. Both the pressed and the focused control are
 * held as Ref and looked up again on each call.
 */
#include "engine/uikit/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/UiHitTest.h"

namespace ragduel::engine::uikit {

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const { return UiHitTest(*_scenes, screenPoint); }

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) const {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  if (hits.empty()) return nullptr;
  // Only the front hit is considered, which is why a plain graphic on top blocks what lies
  // beneath. A disabled selectable is passed over and the climb goes on, so an enabled one further
  // up can still take the pointer.
  for (Transform* at = &hits.front()->GetTransform(); at; at = at->Parent())
    for (Selectable* selectable : at->GetGameObject().GetComponents<Selectable>())
      if (selectable->IsActiveAndEnabled()) return selectable;
  return nullptr;
}

void EventSystem::PointerDown(Vec2 screenPoint, int pointerId) {
  Selectable* target = SelectableAt(screenPoint);
  if (InputField* focused = FocusedField(); focused && focused != target) {
    // Cleared before the field is told, so FocusedField already answers none while the field ends
    // its edit.
    _focused.Reset();
    focused->DeactivateInputField();
  }
  // A second down without an up in between releases the earlier control first, so it isn't left
  // pressed.
  if (Selectable* previous = Pressed(pointerId)) previous->PointerUp();
  _pressed[pointerId] = target;
  if (!target) return;
  target->PointerDown();
  // Sends the press position at once, so a control that follows the pointer reacts without waiting
  // for a drag.
  target->PointerMove(screenPoint);
}

void EventSystem::PointerDrag(Vec2 screenPoint, int pointerId) {
  if (Selectable* pressed = Pressed(pointerId)) pressed->PointerMove(screenPoint);
}

void EventSystem::PointerUp(Vec2 screenPoint, int pointerId) {
  Selectable* pressed = Pressed(pointerId);
  // The entry goes before any control is called, so Pressed reports none for this pointer during
  // the release and the click.
  _pressed.erase(pointerId);
  if (!pressed) return;
  pressed->PointerUp();
  if (SelectableAt(screenPoint) != pressed) return;
  pressed->PointerClick();
  // Tested after the click, so a field that the click did not leave focused is not recorded.
  if (auto* field = dynamic_cast<InputField*>(pressed); field && field->IsFocused()) _focused = field;
}

void EventSystem::TextInput(std::string_view text) {
  if (InputField* field = FocusedField()) field->AppendText(text);
}

void EventSystem::Backspace() {
  if (InputField* field = FocusedField()) field->Backspace();
}

void EventSystem::Submit() {
  if (InputField* field = FocusedField()) field->DeactivateInputField();
  _focused.Reset();
}

void EventSystem::Focus(InputField* field) {
  // Focusing the field that already has focus skips the deactivation but still activates it again
  // below.
  if (InputField* focused = FocusedField(); focused && focused != field) focused->DeactivateInputField();
  _focused = field;
  if (field) field->ActivateInputField();
}

InputField* EventSystem::FocusedField() const {
  InputField* field = _focused.Get();
  // The field's own state has the last word: a field that has ended its edit by itself counts as
  // unfocused even while _focused still refers to it.
  return field && field->IsFocused() ? field : nullptr;
}

Selectable* EventSystem::Pressed(int pointerId) const {
  const auto found = _pressed.find(pointerId);
  return found == _pressed.end() ? nullptr : found->second.Get();
}

}  // namespace ragduel::engine::uikit
