#pragma once
// IDirectionProvider: anything that delivers a two-component direction, each component in
// [-1, 1] (x right, y up): the on-screen sticks and the directions animation clips write.
// Consumers either read the current value when they need it or listen to the change events.
// A step in which both components change raises OnDirectionChanged once per changed component.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace ragduel::combat {

class IDirectionProvider {
 public:
  virtual ~IDirectionProvider() = default;

  virtual float Horizontal() const = 0;
  virtual float Vertical() const = 0;
  // (Horizontal(), Vertical()).
  virtual engine::Vec2 Direction() const = 0;

  virtual engine::Event<float>& OnHorizontalChanged() = 0;
  virtual engine::Event<float>& OnVerticalChanged() = 0;
  virtual engine::Event<engine::Vec2>& OnDirectionChanged() = 0;
};

// The three change events, for providers to derive from: they add only the values.
class DirectionProviderEvents : public IDirectionProvider {
 public:
  engine::Event<float>& OnHorizontalChanged() override { return _onHorizontalChanged; }
  engine::Event<float>& OnVerticalChanged() override { return _onVerticalChanged; }
  engine::Event<engine::Vec2>& OnDirectionChanged() override { return _onDirectionChanged; }

 private:
  engine::Event<float> _onHorizontalChanged;
  engine::Event<float> _onVerticalChanged;
  engine::Event<engine::Vec2> _onDirectionChanged;
};

}  // namespace ragduel::combat
