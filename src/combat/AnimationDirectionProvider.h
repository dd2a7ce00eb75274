#pragma once
// AnimationDirectionProvider: a direction written by animation clips (an attack's scripted arm
// swing) instead of a stick. The clips' float tracks feed `horizontalValue` and `verticalValue`
// through the animator's bound properties; no game code writes them.
// Every physics step, against the last announced values (exact comparison, both start at 0):
// a changed Horizontal raises OnHorizontalChanged then OnDirectionChanged; then a changed
// Vertical raises OnVerticalChanged then OnDirectionChanged. A step that changes both raises
// OnDirectionChanged twice with the same direction.
#include <string>

#include "combat/IDirectionProvider.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace ragduel::combat {

class AnimationDirectionProvider : public engine::Component, public DirectionProviderEvents {
 public:
  float Horizontal() const override { return _horizontalValue; }
  float Vertical() const override { return _verticalValue; }
  engine::Vec2 Direction() const override { return {_horizontalValue, _verticalValue}; }

  // Routes the animator's animated properties of these names into the two values; the bindings
  // lapse when this provider is destroyed.
  void BindTo(engine::animation::Animator& animator, std::string horizontalProperty, std::string verticalProperty);
  // The animated values, as a bound clip track writes them (expected in [-1, 1]).
  void SetHorizontalValue(float value) { _horizontalValue = value; }
  void SetVerticalValue(float value) { _verticalValue = value; }

 protected:
  void FixedUpdate() override;

 private:
  float _horizontalValue = 0.0f;
  float _verticalValue = 0.0f;
  float _cashedHorizontalValue = 0.0f;  // last announced
  float _cashedVerticalValue = 0.0f;    // last announced
};

// Markers that let a reference state which arm's animated direction it expects.
class LeftwardDirectionProvider : public AnimationDirectionProvider {};
class RightwardDirectionProvider : public AnimationDirectionProvider {};

}  // namespace ragduel::combat
