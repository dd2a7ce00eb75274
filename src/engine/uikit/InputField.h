#pragma once
// InputField: a single-line editable text. A click focuses it; typed text goes to it while it is
// focused; Enter (a line break in the typed text), a click elsewhere, or disabling it ends the
// edit and raises OnEndEdit with the text. OnValueChanged is raised once per change.
// Text is UTF-8: the character limit counts code points, a cut never splits one, invalid bytes
// and control characters are dropped.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Text.h"

namespace ragduel::engine::uikit {

class InputField : public Selectable {
 public:
  const std::string& GetText() const { return _text; }
  // Cleaned and cut to the limit as typed text is; raises OnValueChanged when the result differs.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  // Code points; 0 means no limit, negatives count as 0. Lowering it cuts the current text.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  // Shows the field's text; may be empty.
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text);

  bool IsFocused() const { return _focused; }
  // Focuses the field when it is interactable.
  void ActivateInputField();
  // Ends the edit when focused: OnEndEdit(text).
  void DeactivateInputField();

  // Keyboard input while focused; ignored otherwise.
  void AppendText(std::string_view typed);
  void Backspace();

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

 protected:
  void OnClicked() override { ActivateInputField(); }
  void OnDisable() override;

 private:
  // `text` cleaned and cut to the limit.
  std::string Clean(std::string_view text) const;
  void Store(std::string text, bool notify);

  std::string _text;
  int _characterLimit = 0;
  Ref<Text> _textComponent;
  bool _focused = false;
};

}  // namespace ragduel::engine::uikit
