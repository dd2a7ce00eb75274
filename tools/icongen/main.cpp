// ragduel_icongen <output directory> <size>...: paints the game's icon at each size and writes it
// as <output>/<size>x<size>/apps/ragduel.png, the icon theme's layout (share/icons/hicolor/...).
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Icon.h"

// Handles sizes in argument order, checking each only when its turn comes, so a bad one returns 2
// with the earlier icons already written; a folder or file failure returns 1.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ragduel_icongen <output directory> <size>...\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    // "64px" leaves end at 'p'; an empty argument parses as 0 and an overflowing one saturates, so
    // the range refuses both.
    if (*end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "ragduel_icongen: size %s: expected a whole number of pixels from 8 to 1024\n", argv[i]);
      return 2;
    }
    // Built from the parsed number, so "064" still lands in 64x64.
    const std::string edge = std::to_string(size);
    const std::filesystem::path folder = output / (edge + "x" + edge) / "apps";
    std::error_code error;
    // An existing folder sets no error, so reruns work.
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "ragduel_icongen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
      return 1;
    }
    const auto pixels = ragduel::tools::icongen::PaintIcon(static_cast<int>(size));
    const std::filesystem::path file = folder / "ragduel.png";
    // The last argument is the row stride in bytes: 48 pixels take 192.
    if (stbi_write_png(file.c_str(), static_cast<int>(size), static_cast<int>(size), 4, pixels.data(),
                       static_cast<int>(size) * 4) == 0) {
      std::fprintf(stderr, "ragduel_icongen: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
