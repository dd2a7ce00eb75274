#pragma once
// Screenshot: writing a rendered frame to a PNG file (stb_image_write).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

namespace ragduel::engine::render {

// `rgba`: width × height × 4 bytes, rows from the top. Fails naming the file when it cannot be
// written (missing folder, no permission) or when the sizes do not match.
Status WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace ragduel::engine::render
