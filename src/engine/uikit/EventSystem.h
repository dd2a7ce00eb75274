#pragma once
// EventSystem: routes pointers and keyboard text to the UI without a window. A pointer goes down
// on the topmost hit graphic's nearest active and enabled Selectable (on its object or above);
// the click happens when the same pointer comes up over that same Selectable. A graphic on top
// without a Selectable blocks those beneath it. Each pointer id is tracked on its own.
// Typed text goes to the focused InputField; pointing down anywhere but on it ends its edit.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ragduel::engine {
class SceneManager;
}

namespace ragduel::engine::uikit {

class Graphic;
class InputField;
class Selectable;

class EventSystem {
 public:
  // Not owned; must outlive this event system.
  explicit EventSystem(const SceneManager& scenes) : _scenes(&scenes) {}

  std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
  // The Selectable a pointer at `screenPoint` works, or none.
  Selectable* SelectableAt(Vec2 screenPoint) const;

  void PointerDown(Vec2 screenPoint, int pointerId = 0);
  // The pointer moved while down: the control it pressed follows it (a slider).
  void PointerDrag(Vec2 screenPoint, int pointerId = 0);
  void PointerUp(Vec2 screenPoint, int pointerId = 0);
  void Click(Vec2 screenPoint, int pointerId = 0) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
  }

  void TextInput(std::string_view text);
  void Backspace();
  // Enter: ends the focused field's edit.
  void Submit();

  // Ends the focused field's edit and focuses `field` (none: focus nothing).
  void Focus(InputField* field);
  InputField* FocusedField() const;
  Selectable* Pressed(int pointerId = 0) const;

 private:
  const SceneManager* _scenes;
  std::map<int, Ref<Selectable>> _pressed;  // by pointer id, while down
  Ref<InputField> _focused;
};

}  // namespace ragduel::engine::uikit
