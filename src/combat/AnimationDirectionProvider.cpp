/*
 * Stores animated floats as the clips write them and announces them later, from the physics step,
 * by comparing them with the last announced pair.
 */
#include "combat/AnimationDirectionProvider.h"

namespace ragduel::combat {

void AnimationDirectionProvider::BindTo(engine::animation::Animator& animator, std::string horizontalProperty,
                                        std::string verticalProperty) {
  animator.BindFloat(
      std::move(horizontalProperty), [this](float value) { _horizontalValue = value; }, this);
  animator.BindFloat(
      std::move(verticalProperty), [this](float value) { _verticalValue = value; }, this);
}

void AnimationDirectionProvider::FixedUpdate() {
  // Going from (0, 0) to (0.5, 1), this block already announces the direction (0.5, 1), before
  // OnVerticalChanged is raised.
  if (_horizontalValue != _cashedHorizontalValue) {
    _cashedHorizontalValue = _horizontalValue;
    OnHorizontalChanged()(_horizontalValue);
    OnDirectionChanged()(Direction());
  }
  if (_verticalValue != _cashedVerticalValue) {
    _cashedVerticalValue = _verticalValue;
    OnVerticalChanged()(_verticalValue);
    OnDirectionChanged()(Direction());
  }
}

}  // namespace ragduel::combat
