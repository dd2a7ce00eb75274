/*
 * Edits a single-line string: each change, whether from code, typing or Backspace, ends in Store,
 * which updates the shown Text and then raises the change event. Text set by code is filtered and
 * cut first, while typed text is checked as it is appended. Typing and Backspace act only while
 * the field is focused and interactable.
 */
#include "engine/uikit/InputField.h"

#include "engine/uikit/Text.h"
#include "engine/uikit/detail/Utf8.h"

namespace ragduel::engine::uikit {

namespace {
bool IsControl(std::string_view point) {
  return point.size() == 1 && (static_cast<unsigned char>(point[0]) < 0x20 || point[0] == 0x7F);
}
bool IsLineBreak(std::string_view point) { return point == "\n" || point == "\r"; }
}  // namespace

void InputField::SetText(std::string_view text) { Store(Clean(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Store(Clean(text), false); }

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit < 0 ? 0 : limit;
  Store(Clean(_text), true);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  if (text) text->SetText(_text);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a handler that calls this again returns at once and the edit ends
  // only once.
  _focused = false;
  OnEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view typed) {
  if (!_focused || !IsInteractable()) return;
  std::string text = _text;
  std::size_t count = detail::CodePointCount(text);
  bool ended = false;
  for (std::string_view point : detail::SplitCodePoints(typed)) {
    // Tested before IsControl, which also matches line breaks and would drop them without ending
    // the edit.
    if (IsLineBreak(point)) {
      ended = true;
      break;
    }
    if (IsControl(point)) continue;
    if (_characterLimit > 0 && count >= static_cast<std::size_t>(_characterLimit)) break;
    text += point;
    ++count;
  }
  Store(std::move(text), true);
  // Runs after Store, so OnEndEdit carries the text just typed.
  if (ended) DeactivateInputField();
}

void InputField::Backspace() {
  if (!_focused || !IsInteractable()) return;
  std::string text = _text;
  detail::PopCodePoint(text);
  Store(std::move(text), true);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

std::string InputField::Clean(std::string_view text) const {
  std::string clean;
  std::size_t count = 0;
  for (std::string_view point : detail::SplitCodePoints(text)) {
    if (IsControl(point)) continue;
    if (_characterLimit > 0 && count >= static_cast<std::size_t>(_characterLimit)) break;
    clean += point;
    ++count;
  }
  return clean;
}

void InputField::Store(std::string text, bool notify) {
  // Equal text stops here, which keeps OnValueChanged to real changes.
  if (text == _text) return;
  _text = std::move(text);
  if (Text* shown = _textComponent.Get()) shown->SetText(_text);
  if (notify) OnValueChanged.Invoke(_text);
}

}  // namespace ragduel::engine::uikit
