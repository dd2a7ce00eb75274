#pragma once
// AnimationEvents: a list of parameterless events a clip can raise by index ("InvokeAnimationEvent"
// with an integer). An index outside the list raises nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ragduel::workshop {

class AnimationEvents : public engine::Component {
 public:
  // Adds an event at the end; returns its index.
  std::size_t AddEvent() {
    _animationEvents.emplace_back();
    return _animationEvents.size() - 1;
  }
  engine::Event<>& EventAt(std::size_t index) { return _animationEvents.at(index); }
  std::size_t Count() const { return _animationEvents.size(); }

  void InvokeAnimationEvent(std::int64_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _animationEvents.size())
      _animationEvents[static_cast<std::size_t>(index)]();
  }

 private:
  std::vector<engine::Event<>> _animationEvents;
};

}  // namespace ragduel::workshop
