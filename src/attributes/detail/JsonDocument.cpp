/*
 * Parses JSON text into a tree of JsonNode values. ParseJson feeds the text to the nlohmann SAX
 * parser, whose callbacks in TreeBuilder create a node per value and attach it to the innermost
 * open container, or make it the root. A callback that returns false stops the parse, and
 * ParseJson turns the recorded message into an error naming the source. Member and Describe then
 * serve code that reads the tree.
 */
#include "attributes/detail/JsonDocument.h"

#include <nlohmann/json.hpp>

namespace ragduel::attributes::detail {
namespace {

class TreeBuilder {
 public:
  using json = nlohmann::json;

  bool null() { return Add(JsonNode{}); }
  bool boolean(bool value) {
    JsonNode node;
    node.kind = JsonNode::Kind::Boolean;
    node.boolean = value;
    return Add(std::move(node));
  }
  bool number_integer(json::number_integer_t value) {
    JsonNode node;
    node.kind = JsonNode::Kind::Integer;
    node.integer = value;
    return Add(std::move(node));
  }
  bool number_unsigned(json::number_unsigned_t value) {
    JsonNode node;
    // The parser reports non-negative integers here, so those that fit are stored as Integer,
    // giving 5 and -5 the same kind. 9223372036854775808 is the first value kept as Unsigned.
    if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
      node.kind = JsonNode::Kind::Integer;
      node.integer = static_cast<std::int64_t>(value);
    } else {
      node.kind = JsonNode::Kind::Unsigned;
      node.unsignedInteger = value;
    }
    return Add(std::move(node));
  }
  bool number_float(json::number_float_t value, const json::string_t& raw) {
    JsonNode node;
    node.kind = JsonNode::Kind::Number;
    node.number = value;
    // The original spelling is kept so that Describe can quote the number as it was written, for
    // example 1.50.
    node.text = raw;
    return Add(std::move(node));
  }
  bool string(json::string_t& value) {
    JsonNode node;
    node.kind = JsonNode::Kind::String;
    node.text = std::move(value);
    return Add(std::move(node));
  }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(JsonNode::Kind::Object); }
  bool key(json::string_t& name) {
    // The name waits here until Place attaches the value that follows it. A container takes its
    // name when it opens, before its own keys overwrite this field.
    _key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonNode::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..." without the id.
    std::string what = error.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what.erase(0, close + 2);
    return Fail(what);
  }

  JsonNode root;
  std::string error;

 private:
  bool Fail(std::string message) {
    // The first message is kept, so a later failure cannot replace the original cause.
    if (error.empty()) error = std::move(message);
    return false;
  }

  // Places a finished value in its parent; returns the node's new address.
  JsonNode* Place(JsonNode node) {
    // With no container open, the value is the document's root, whether it is a scalar or a
    // container.
    if (_stack.empty()) {
      root = std::move(node);
      return &root;
    }
    JsonNode& parent = *_stack.back();
    if (parent.kind == JsonNode::Kind::Array) {
      parent.items.push_back(std::move(node));
      return &parent.items.back();
    }
    parent.members.push_back(JsonMember{std::move(_key), std::move(node)});
    // A moved-from string has an unspecified value, so it is cleared explicitly.
    _key.clear();
    return &parent.members.back().value;
  }
  bool Add(JsonNode node) {
    Place(std::move(node));
    return true;
  }
  // Children are only ever appended to the innermost open container, so the addresses held on
  // the stack stay valid until their container closes.
  bool Open(JsonNode::Kind kind) {
    // The check runs before the push, so exactly MaxJsonDepth containers may be open at once and
    // the next one fails. The root container counts as the first level.
    if (_stack.size() >= static_cast<std::size_t>(MaxJsonDepth))
      return Fail("nesting deeper than " + std::to_string(MaxJsonDepth) + " levels");
    JsonNode node;
    node.kind = kind;
    // The container is attached to its parent while still empty and filled in place, so closing it
    // only has to pop the stack.
    _stack.push_back(Place(std::move(node)));
    return true;
  }
  bool Close() {
    _stack.pop_back();
    return true;
  }

  std::vector<JsonNode*> _stack;
  std::string _key;
};

}  // namespace

const JsonNode* JsonNode::Member(std::string_view name) const {
  // Searching from the back makes the last duplicate win: for {"a":1,"a":2}, Member("a") finds 2.
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (it->name == name) return &it->value;
  return nullptr;
}

std::string JsonNode::Describe() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return boolean ? "true" : "false";
    case Kind::Integer:
      return "the integer " + std::to_string(integer);
    case Kind::Unsigned:
      return "the integer " + std::to_string(unsignedInteger);
    case Kind::Number:
      return "the number " + text;
    case Kind::String: {
      constexpr std::size_t Shown = 40;
      if (text.size() <= Shown) return "the string \"" + text + "\"";
      // The text is longer than 40 bytes here, so text[40] exists. If a two-byte character starts
      // at byte 39, byte 40 is a continuation byte, the cut moves back to 39 and the whole
      // character is dropped.
      std::size_t cut = Shown;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 sequences
      return "the string \"" + text.substr(0, cut) + "...\"";
    }
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

engine::Result<JsonNode> ParseJson(std::string_view text, const std::string& source) {
  // The parser stops at a NUL byte as at the end of the text and would accept whatever came
  // before it; JSON has no raw NUL anywhere (inside a string it is written \u0000).
  if (const auto nul = text.find('\0'); nul != text.npos)
    return engine::Error{source + ": invalid JSON: a NUL byte at offset " + std::to_string(nul)};
  TreeBuilder builder;
  // The final argument turns on strict parsing, so anything but whitespace after the root value is
  // an error.
  const bool ok =
      nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
  if (!ok)
    return engine::Error{source + ": invalid JSON: " + (builder.error.empty() ? "unreadable text" : builder.error)};
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // tree would be copied.
  return std::move(builder.root);
}

}  // namespace ragduel::attributes::detail
