#pragma once
// A parsed JSON document for the save reader. nlohmann-json parses (through its SAX interface);
// the tree keeps what the reader needs and a DOM would lose: the text of every non-integer number
// as written, so a 32-bit float is converted from its decimal text once (no rounding through a
// double on the way).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace ragduel::attributes::detail {

struct JsonMember;

struct JsonNode {
  enum class Kind { Null, Boolean, Integer, Unsigned, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;           // Integer
  std::uint64_t unsignedInteger = 0;  // Unsigned: above INT64_MAX
  double number = 0.0;                // Number: as a double, for range checks
  std::string text;                   // String: the text; Number: the number as written
  std::vector<JsonNode> items;        // Array
  std::vector<JsonMember> members;    // Object, in document order

  // The member named `name` (the last one when a name repeats), or null.
  const JsonNode* Member(std::string_view name) const;
  // "an integer", "a string \"abc\"", ...: what a message says was found.
  std::string Describe() const;
};

struct JsonMember {
  std::string name;
  JsonNode value;
};

// Nesting deeper than this is refused: no save is nested more than three levels, and a bound keeps
// hostile input from exhausting the stack when the tree is destroyed.
inline constexpr int MaxJsonDepth = 64;

// Errors read "<source>: invalid JSON: <where and why>".
engine::Result<JsonNode> ParseJson(std::string_view text, const std::string& source);

}  // namespace ragduel::attributes::detail
