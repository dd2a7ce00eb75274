#pragma once
// The screens' display and hide animations: a fade of the screen's CanvasGroup, played by an
// animator on the unscaled clock (screens animate while the game is paused).
//   enabled (shown, or reused from the pool) -> "Display": alpha 0 -> 1, then OnDisplay
//   Hide()                                   -> "Hide":    alpha -> 0, then OnHide
// The screen stays where it is after its hide animation; its owner hides it through the UI
// manager on OnHide. One shared controller serves every screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::engine::animation {
class Animator;
}

namespace ragduel::ui {

class AbstractScreen;

inline constexpr const char* DisplayAnimationKey = "Display";
inline constexpr const char* HideAnimationKey = "Hide";
inline constexpr float ScreenFadeSeconds = 0.2f;  // unscaled seconds, each way

// Adds a canvas group (unless there is one), the animator and its wiring to the screen's object,
// and hands the animator to the screen.
engine::animation::Animator& AddScreenAnimations(AbstractScreen& screen);

// Restarts the display animation each time the screen's object is enabled.
class ScreenAnimationRestart final : public engine::Component {
 public:
  explicit ScreenAnimationRestart(engine::animation::Animator& animator);

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::animation::Animator> _animator;
};

}  // namespace ragduel::ui
