#pragma once
// UTF-8 helpers for text fields: text is counted and cut by code points, never inside one, and
// bytes that form no valid sequence are dropped rather than kept to corrupt later cuts.
#include <string>
#include <string_view>
#include <vector>

namespace ragduel::engine::uikit::detail {

// The valid code points of `text`, each as its own UTF-8 slice of it; invalid bytes are skipped.
std::vector<std::string_view> SplitCodePoints(std::string_view text);

std::size_t CodePointCount(std::string_view text);

// Removes the last code point, if any.
void PopCodePoint(std::string& text);

}  // namespace ragduel::engine::uikit::detail
