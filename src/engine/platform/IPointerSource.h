#pragma once
// IPointerSource: where per-finger pointer samples come from — the desktop's mouse and touch
// screen (SdlPointerSource), or a script in tests (ScriptedPointerSource). Consumers either read
// the frame's list after the frame's input step, or subscribe to OnPointerSample to see each
// sample as it arrives (the order is the same).
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/PointerSample.h"

namespace ragduel::engine::platform {

class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  // This frame's samples in arrival order; replaced at the start of the next frame's input.
  virtual const std::vector<PointerSample>& FrameSamples() const = 0;
  // Whether the player holds a pointer down this frame: a finger in contact (held fingers that did
  // not move still deliver a Stationary sample), or a device standing in for one.
  virtual bool IsHeld() const {
    for (const PointerSample& sample : FrameSamples())
      if (sample.contact) return true;
    return false;
  }

  Event<const PointerSample&> OnPointerSample;
};

}  // namespace ragduel::engine::platform
