#pragma once
// Joystick: the workshop's stick, an Interactable driven by the game's touch routing. Its output
// follows the finger's travel since it came down, in reference pixels (the screen scaled to the
// reference resolution, the smaller ratio of the two axes), limited to the radius per axis and
// to length 1, then shaped by the smoothing curve: direction = r × curve(|r|). The knob sits at
// direction × radius inside the base; lifting the finger centres both.
//
// Change events, every physics step while the direction differs from the one before the last
// drag or release: OnHorizontalChanged(x), OnVerticalChanged(y), then OnDirectionChanged(direction).
// So a change is announced on every step until the next drag or release (a held finger drags each
// frame), and a release announces (0, 0) on every step until the stick is dragged again. Any
// finger that pressed it moves it; a release always centres it, also one it ignores as an up
// while not interactable.
#include "combat/IDirectionProvider.h"
#include "engine/animation/AnimationCurve.h"
#include "input/Interactable.h"

namespace ragduel::engine::uikit {
class RectTransform;
}

namespace ragduel::input {

struct JoystickSettings {
  float radius = 100.0f;  // knob travel, reference pixels; above 0
  engine::Vec2 referenceResolution{1920.0f, 1080.0f};
  // Output length factor by raw deflection (0..1); linear response unless authored.
  engine::animation::AnimationCurve smoothingCurve = engine::animation::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  InteractableSettings interactable;
};

class Joystick : public Interactable, public combat::DirectionProviderEvents {
 public:
  explicit Joystick(JoystickSettings settings = {});

  // The knob; held weakly.
  void SetStickTransform(engine::uikit::RectTransform* stick);
  engine::uikit::RectTransform* StickTransform() const;

  float Horizontal() const override { return _direction.x; }
  float Vertical() const override { return _direction.y; }
  engine::Vec2 Direction() const override { return _direction; }

  // Reference pixels per screen pixel for the current screen.
  float ScaleFactor() const;
  const JoystickSettings& StickSettings() const { return _stickSettings; }

  void PointerDrag(const InputData& inputData) override;
  void PointerUp(const InputData& inputData) override;

 protected:
  void FixedUpdate() override;

 private:

  JoystickSettings _stickSettings;
  engine::Ref<engine::uikit::RectTransform> _stickTransform;
  engine::Vec2 _direction{0.0f};        // current output, y up
  engine::Vec2 _cachedDirection{0.0f};  // output before the last drag or release
};

}  // namespace ragduel::input
