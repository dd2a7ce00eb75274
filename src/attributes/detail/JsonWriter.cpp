/*
 * Appends model objects to a caller-owned string as JSON. WriteObject finds the class entry for an
 * object's runtime type and passes each member to WriteValue, which picks the writer by the
 * alternative the value holds. Tags, member names and text all go through WriteString, the one
 * place where escaping and UTF-8 repair happen. The writers only append, so calls must be made in
 * output order.
 */
#include "attributes/detail/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <typeinfo>

namespace ragduel::attributes::detail {
namespace {

// Length of the well-formed UTF-8 sequence starting at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when it is malformed.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong two-byte forms. A stray
  // continuation byte (80 to BF) or a lead above F4 ends in the final branch.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 would begin an overlong form of something below U+0800, and ED A0 would begin a
    // surrogate (U+D800), so these two leads narrow the second byte's range.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 90 80 80 is U+10000, the first code point that needs four bytes; F4 8F BF BF is U+10FFFF,
    // the last one there is.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would run past the end when the text stops inside a
  // sequence.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

void WriteInteger(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room and its error is not checked.
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void WriteFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
  // For 1e10 the digits are "1e+10": the mantissa "1" gains ".0" and the exponent "e+10" follows,
  // giving "1.0e+10". Without an 'e' the position is npos and the mantissa is the whole text.
  const std::size_t exponent = digits.find('e');
  const std::string_view mantissa = digits.substr(0, exponent);
  out += mantissa;
  if (mantissa.find('.') == std::string_view::npos) out += ".0";
  if (exponent != std::string_view::npos) out += digits.substr(exponent);
}

void WriteString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  // The loop header has no increment because each branch advances by what it consumed: a whole
  // UTF-8 sequence or one byte.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
        // Skips only the offending byte, so valid text after it survives: E2 41 becomes U+FFFD
        // followed by "A".
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += Hex[c >> 4];
          out += Hex[c & 0x0F];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void WriteText(std::string& out, const std::optional<std::string>& text) {
  if (text)
    WriteString(out, *text);
  else
    out += "null";
}

void WriteColor(std::string& out, const engine::render::Color& color) {
  out += "{\"$type\":";
  WriteString(out, ColorTypeTag);
  const std::pair<const char*, float> channels[] = {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
  for (const auto& [name, channel] : channels) {
    out += ",\"";
    out += name;
    out += "\":";
    WriteFloat(out, channel);
  }
  out += '}';
}

void WriteValue(std::string& out, const SavedValue& value) {
  struct Visitor {
    std::string& out;
    void operator()(std::int32_t v) const { WriteInteger(out, v); }
    void operator()(float v) const { WriteFloat(out, v); }
    void operator()(const std::optional<std::string>& v) const { WriteText(out, v); }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(const engine::render::Color& v) const { WriteColor(out, v); }
  };
  std::visit(Visitor{out}, value);
}

void WriteObject(std::string& out, const ModelObject& object) {
  const ClassInfo& info = ClassRegistry::Get(typeid(object));
  out += "{\"$type\":";
  WriteString(out, info.typeTag);
  for (const SavedMember& member : info.members) {
    // The comma needs no first-member case, since "$type" always precedes the members.
    out += ',';
    WriteString(out, member.name);
    out += ':';
    WriteValue(out, member.get(object));
  }
  out += '}';
}

}  // namespace ragduel::attributes::detail
