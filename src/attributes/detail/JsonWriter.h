#pragma once
// The exact writer of saves: compact JSON, nothing between tokens.
//   integers   decimal
//   floats     32-bit shortest round-trip form with at least one fractional digit ("1.0",
//              "0.1", "1.5e-07", "1.0e+10"); NaN and infinities as the strings "NaN",
//              "Infinity", "-Infinity", which the reader accepts for float members
//   text       a JSON string: '"', '\\' and control characters escaped (\b \f \n \r \t, else
//              \u00xx), everything else as UTF-8; malformed UTF-8 becomes U+FFFD so the save
//              stays readable; missing text is null
//   colours    {"$type":"Engine.Render.Color, Ragduel","r":…,"g":…,"b":…,"a":…}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "attributes/ClassRegistry.h"
#include "engine/render/Color.h"

namespace ragduel::attributes::detail {

inline constexpr std::string_view ColorTypeTag = "Engine.Render.Color, Ragduel";

void WriteInteger(std::string& out, std::int64_t value);
void WriteFloat(std::string& out, float value);
void WriteString(std::string& out, std::string_view text);
void WriteText(std::string& out, const std::optional<std::string>& text);
void WriteColor(std::string& out, const engine::render::Color& color);
void WriteValue(std::string& out, const SavedValue& value);
// {"$type":"<tag>", then every saved member of the object's registered class, then "}".
void WriteObject(std::string& out, const ModelObject& object);

}  // namespace ragduel::attributes::detail
