#pragma once
// The shipped UI font, loaded once for every test that lays out text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/uikit/Font.h"

namespace ragduel::engine::uikit {

inline std::shared_ptr<Font> ShippedFont() {
  static std::shared_ptr<Font> font = [] {
    auto loaded = Font::Load(std::string(RAGDUEL_SOURCE_DIR) + "/content/fonts/DejaVuSans.ttf");
    EXPECT_TRUE(loaded.Ok()) << (loaded.Ok() ? "" : loaded.ErrorMessage());
    return loaded.Ok() ? loaded.Value() : nullptr;
  }();
  return font;
}

}  // namespace ragduel::engine::uikit
