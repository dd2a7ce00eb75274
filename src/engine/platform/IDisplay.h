#pragma once
// IDisplay: what the game may change about the window it is shown in — borderless fullscreen and
// the window's size — and the sizes the display offers. The desktop host is one; headless runs
// have none. Sizes are screen points.
#include <vector>

#include "engine/platform/Resolution.h"

namespace ragduel::engine::platform {

class IDisplay {
 public:
  virtual ~IDisplay() = default;

  virtual bool IsFullscreen() const = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  // The window's size when it is not fullscreen (what it comes back to).
  virtual Resolution WindowSize() const = 0;
  // Reduced to the display's usable area, keeping its shape; while fullscreen it is the size the
  // window comes back to.
  virtual void SetWindowSize(Resolution size) = 0;
  // The distinct sizes of the display's modes, smallest first; empty when the display cannot say.
  virtual std::vector<Resolution> DisplaySizes() const = 0;
};

}  // namespace ragduel::engine::platform
