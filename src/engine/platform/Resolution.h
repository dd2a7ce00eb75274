#pragma once
// Resolution: a window or screenshot size given as text on the command line ("1920x1080").
#include <string_view>

#include "engine/core/Result.h"

namespace ragduel::engine::platform {

struct Resolution {
  int width = 1920;   // pixels
  int height = 1080;  // pixels
  bool operator==(const Resolution&) const = default;
};

// "WIDTHxHEIGHT" (x or X), each 1..16384. Errors name `flag` and what was given.
Result<Resolution> ParseResolution(std::string_view text, std::string_view flag = "--resolution");

}  // namespace ragduel::engine::platform
