#pragma once
// AbstractScreen: base of every screen. Display() and Hide() only fire the animator's triggers
// (nothing without an animator); the animations end with events that call
// OnDisplayAnimationEnded / OnHideAnimationEnded, which raise OnDisplay / OnHide. Hide() neither
// detaches nor deactivates the screen: removing it from view is UiManager::HideUiElement, which
// the owner does once it heard OnHide. Without an animator OnDisplay and OnHide never come, so every
// screen that can be closed is built with its animations (AddScreenAnimations).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/UiElement.h"

namespace ragduel::engine::animation {
class Animator;
}

namespace ragduel::ui {

class AbstractScreen : public UiElement {
 public:
  using UiElement::UiElement;

  // Not owned: an animator on the screen's object or below it; may be none.
  void SetAnimator(engine::animation::Animator* animator, std::string displayAnimationKey,
                   std::string hideAnimationKey);
  engine::animation::Animator* GetAnimator() const;

  virtual void Display();
  virtual void Hide();

  void OnDisplayAnimationEnded() { OnDisplay.Invoke(); }
  void OnHideAnimationEnded() { OnHide.Invoke(); }

  engine::Event<> OnDisplay;
  engine::Event<> OnHide;

 private:
  engine::Ref<engine::animation::Animator> _animator;
  std::string _displayAnimationKey;
  std::string _hideAnimationKey;
};

}  // namespace ragduel::ui
