#pragma once
// The game's application icon, painted from shapes at any size: a red round shield with a steel
// rim behind two crossed swords. Shapes are in icon units (0..1 across, y down).
#include <cstdint>
#include <vector>

namespace ragduel::tools::icongen {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom; size × size pixels.
std::vector<std::uint8_t> PaintIcon(int size);

}  // namespace ragduel::tools::icongen
