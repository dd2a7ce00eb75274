#pragma once
// IPointerClickSource: a touchable object that reports clicks (a short press without much
// movement) through a parameterless event. The input's Interactable implements it; the tutorial's
// interactable anchor needs nothing more of it.
#include "engine/core/Event.h"

namespace ragduel::tutorials {

class IPointerClickSource {
 public:
  virtual ~IPointerClickSource() = default;
  virtual engine::Event<>& OnPointerClick() = 0;
};

}  // namespace ragduel::tutorials
