/*
 * Keeps a reference to a screen's animator and starts its show and hide animations by setting
 * triggers, whose names SetAnimator must supply first.
 */
#include "ui/AbstractScreen.h"

#include "engine/animation/Animator.h"

namespace ragduel::ui {

void AbstractScreen::SetAnimator(engine::animation::Animator* animator, std::string displayAnimationKey,
                                 std::string hideAnimationKey) {
  // Passing null is allowed; it drops the previous animator, and Display and Hide then have no
  // effect.
  _animator = engine::Ref<engine::animation::Animator>(animator);
  _displayAnimationKey = std::move(displayAnimationKey);
  _hideAnimationKey = std::move(hideAnimationKey);
}

engine::animation::Animator* AbstractScreen::GetAnimator() const { return _animator.Get(); }

void AbstractScreen::Display() {
  if (engine::animation::Animator* animator = _animator.Get()) animator->SetTrigger(_displayAnimationKey);
}

void AbstractScreen::Hide() {
  if (engine::animation::Animator* animator = _animator.Get()) animator->SetTrigger(_hideAnimationKey);
}

}  // namespace ragduel::ui
