#pragma once
// Selectable: base of the UI controls the pointer works (Button, Toggle, InputField). It tints its
// target graphic by state and receives pointer down, up and click from the EventSystem.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/uikit/Graphic.h"

namespace ragduel::engine::uikit {

struct ColorBlock {
  render::Color normal = render::Color::White();
  render::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  render::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, enabled, on an active object and under no CanvasGroup that forbids it: only then
  // do pointer events act.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  bool IsPressed() const { return _pressed; }

  // Pointer routing; the EventSystem calls these. Each does nothing unless IsInteractable().
  void PointerDown();
  void PointerUp();
  void PointerClick();
  // Where the pressing pointer is, at its down and at every drag (screen pixels).
  void PointerMove(Vec2 screenPoint);

 protected:
  // A completed click (down and up over this control).
  virtual void OnClicked() {}
  // The pressing pointer is at `screenPoint` (sliders follow it).
  virtual void OnPointerAt(Vec2 /*screenPoint*/) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyTint();

  Ref<Graphic> _targetGraphic;  // may be empty: nothing is tinted
  ColorBlock _colors;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace ragduel::engine::uikit
