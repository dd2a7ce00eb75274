/*
 * Checks the byte count against the dimensions before stb_image_write reads the pixels, and turns
 * either failure into an Error that starts with the file.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <string>

namespace ragduel::engine::render {

Status WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The product is computed in std::size_t rather than int; 2×2 needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return Error{file.string() + ": expected " + std::to_string(width) + "×" + std::to_string(height) +
                 " RGBA pixels, got " + std::to_string(rgba.size()) + " bytes"};
  if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    return Error{file.string() + ": the PNG could not be written (does the folder exist and is it writable?)"};
  return Success();
}

}  // namespace ragduel::engine::render
