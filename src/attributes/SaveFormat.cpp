/*
 * Turns model values and lists into JSON text and back. Writing appends to one string, wrapping a
 * list in an object that names its list tag and holds its elements. Reading parses the whole text
 * first; a Reader then checks the nodes and stops at the first mismatch, so a caller gets either a
 * complete result or one error naming the source and place. Saved objects are rebuilt through
 * ClassRegistry, which supplies the factory and the member setters for a type tag.
 */
#include "attributes/SaveFormat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "attributes/detail/JsonDocument.h"
#include "attributes/detail/JsonWriter.h"

namespace ragduel::attributes {

using detail::JsonNode;
using engine::Error;
using engine::Result;

// ---- Writing ---------------------------------------------------------------------------------

namespace {

// `write` appends one element to the string it is given. The values 3 and 7 give "$values":[3,7];
// an empty vector gives "$values":[], which Reader::List reads back as an empty list.
template <class Element, class WriteElement>
std::string List(std::string_view listTag, const std::vector<Element>& elements, WriteElement write) {
  std::string out = "{\"$type\":";
  detail::WriteString(out, listTag);
  out += ",\"$values\":[";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ',';
    write(out, elements[i]);
  }
  out += "]}";
  return out;
}

void WriteElementObject(std::string& out, const ModelObject* object) {
  // The next line dereferences the pointer, and Reader::Object has no reading for a JSON null, so
  // elements must be non-null.
  RAGDUEL_ASSERT(object != nullptr, "a saved list holds a null element");
  detail::WriteObject(out, *object);
}

}  // namespace

// Writes a bare number without a "$type" wrapper, the form SaveReader::Integer expects at the
// document's root.
std::string SaveWriter::Integer(std::int32_t value) {
  std::string out;
  detail::WriteInteger(out, value);
  return out;
}

std::string SaveWriter::Integers(const std::vector<std::int32_t>& values) {
  return List(ListTags::Integers, values, [](std::string& out, std::int32_t v) { detail::WriteInteger(out, v); });
}

std::string SaveWriter::Texts(const std::vector<std::string>& values) {
  return List(ListTags::Texts, values, [](std::string& out, const std::string& v) { detail::WriteString(out, v); });
}

std::string SaveWriter::Attributes(const std::vector<std::shared_ptr<IAttribute>>& attributes) {
  return List(ListTags::Attributes, attributes,
              [](std::string& out, const std::shared_ptr<IAttribute>& a) { WriteElementObject(out, a.get()); });
}

// Reading the text back needs the same `listTag`, since Reader::List compares it exactly.
std::string SaveWriter::ObjectList(std::string_view listTag, const std::vector<const ModelObject*>& objects) {
  return List(listTag, objects, WriteElementObject);
}

// ---- Reading ---------------------------------------------------------------------------------

namespace {

constexpr std::string_view TopLevel = "(top level)";

// Extends the path shown in error messages: "$values[2]" and "_value" give "$values[2]._value",
// while at the top level the name stands alone.
std::string Member(std::string_view place, std::string_view name) {
  return place == TopLevel ? std::string(name) : std::string(place) + "." + std::string(name);
}
std::string Index(std::string_view place, std::size_t index) {
  return (place == TopLevel ? std::string() : std::string(place)) + "[" + std::to_string(index) + "]";
}

class Reader {
 public:
  explicit Reader(const std::string& source) : _source(source) {}

  // Produces messages such as "<source>: $values[2]._value: expected a 32-bit integer, got ...".
  Error Expected(std::string_view place, std::string_view expected, const JsonNode& got) const {
    return Error{_source + ": " + std::string(place) + ": expected " + std::string(expected) + ", got " +
                 got.Describe()};
  }

  // 2147483648 is one past the range and is refused, not wrapped. A node of kind Number is refused
  // even when its value is whole.
  Result<std::int32_t> Integer(const JsonNode& node, std::string_view place) const {
    if (node.kind == JsonNode::Kind::Integer && node.integer >= INT32_MIN && node.integer <= INT32_MAX)
      return static_cast<std::int32_t>(node.integer);
    return Expected(place, "a 32-bit integer", node);
  }

  Result<float> Float(const JsonNode& node, std::string_view place) const {
    switch (node.kind) {
      case JsonNode::Kind::Integer:
        // Large integers round to the nearest float: 16777217 becomes 16777216.
        return static_cast<float>(node.integer);
      case JsonNode::Kind::Unsigned:
        return static_cast<float>(node.unsignedInteger);
      case JsonNode::Kind::Number: {
        float value = 0.0f;
        const char* begin = node.text.data();
        const char* end = begin + node.text.size();
        // Parsing the text straight to float rounds once, where going through node.number could
        // round twice. Requiring `last` to reach `end` refuses text that is only partly a number.
        auto [last, error] = std::from_chars(begin, end, value);
        if (error == std::errc() && last == end) return value;
        // Too small for a float: it rounds to zero or to a subnormal, as any reader would.
        if (error == std::errc::result_out_of_range && std::isfinite(node.number) && std::fabs(node.number) < FLT_MIN)
          return static_cast<float>(node.number);
        // Values too large end here: 1e39 is out of range for a float and not below FLT_MIN, so it
        // is an error and does not become infinity.
        return Expected(place, "a 32-bit float", node);
      }
      case JsonNode::Kind::String:
        // JSON has no number literals for these three, so they are accepted as strings, in exactly
        // this spelling. Other strings fall through to the error below.
        if (node.text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (node.text == "Infinity") return std::numeric_limits<float>::infinity();
        if (node.text == "-Infinity") return -std::numeric_limits<float>::infinity();
        break;
      default:
        break;
    }
    return Expected(place, "a number", node);
  }

  // Keeps null and the empty string apart: null gives an empty optional, "" an optional holding an
  // empty string.
  Result<std::optional<std::string>> Text(const JsonNode& node, std::string_view place) const {
    if (node.kind == JsonNode::Kind::String) return std::optional<std::string>(node.text);
    if (node.kind == JsonNode::Kind::Null) return std::optional<std::string>();
    return Expected(place, "a string or null", node);
  }

  // `color` arrives holding the defaults, and a channel missing from the JSON keeps its default.
  // With (0, 0.5, 0.5, 1) passed in, {"r":1} gives (1, 0.5, 0.5, 1).
  Result<engine::render::Color> Color(const JsonNode& node, std::string_view place, engine::render::Color color) const {
    if (node.kind != JsonNode::Kind::Object) return Expected(place, "a colour object", node);
    // A missing "$type" is accepted; one that is present must be the colour tag.
    if (const JsonNode* type = node.Member("$type");
        type && !(type->kind == JsonNode::Kind::String && type->text == detail::ColorTypeTag))
      return Expected(Member(place, "$type"), "\"" + std::string(detail::ColorTypeTag) + "\"", *type);
    // The pointers lead into the by-value parameter, so a bad channel halfway through leaves the
    // object's own colour untouched.
    std::pair<const char*, float*> channels[] = {{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}};
    for (auto& [name, channel] : channels) {
      const JsonNode* value = node.Member(name);
      if (!value) continue;
      auto read = Float(*value, Member(place, name));
      if (!read) return read.GetError();
      *channel = read.Value();
    }
    return color;
  }

  // The member's declared kind, not the JSON, selects the reader. `object` is used only for
  // colours, whose current value supplies the missing channels.
  Result<SavedValue> Value(const SavedMember& member, const ModelObject& object, const JsonNode& node,
                           std::string_view place) const {
    switch (member.kind) {
      case SavedKind::Integer:
        return Convert(Integer(node, place));
      case SavedKind::Float:
        return Convert(Float(node, place));
      case SavedKind::Text:
        return Convert(Text(node, place));
      case SavedKind::Boolean:
        if (node.kind == JsonNode::Kind::Boolean) return SavedValue(node.boolean);
        return Expected(place, "true or false", node);
      case SavedKind::Color:
        return Convert(Color(node, place, std::get<engine::render::Color>(member.get(object))));
    }
    return Expected(place, "a saved value", node);
  }

  // The object's class comes from its "$type"; it must be a concrete class derived from
  // `elementClass`.
  Result<std::shared_ptr<ModelObject>> Object(const JsonNode& node, const ModelClass& elementClass,
                                              std::string_view place) const {
    if (node.kind != JsonNode::Kind::Object) return Expected(place, "an object", node);
    const JsonNode* type = node.Member("$type");
    if (!type) return Expected(place, "an object with a \"$type\" member", node);
    const std::string typePlace = Member(place, "$type");
    if (type->kind != JsonNode::Kind::String) return Expected(typePlace, "a type tag string", *type);
    const ClassInfo* info = ClassRegistry::FindByTag(type->text);
    // A registered class without a factory is refused just like an unknown tag.
    if (!info || !info->create) return Expected(typePlace, "the type tag of a saveable class", *type);
    std::shared_ptr<ModelObject> object = info->create();
    // The class test needs an instance, so it follows creation, but it comes before any field is
    // set.
    if (!elementClass.isInstance(*object)) return Expected(typePlace, "a class this list holds", *type);
    for (const detail::JsonMember& field : node.members) {
      if (field.name == "$type") continue;
      for (const SavedMember& member : info->members) {
        // Fields that match no settable member are skipped without an error, and members absent
        // from the JSON keep the value `create` gave them.
        if (member.name != field.name || !member.set) continue;
        auto read = Value(member, *object, field.value, Member(place, field.name));
        if (!read) return read.GetError();
        member.set(*object, read.Value());
      }
    }
    return object;
  }

  // {"$type":<listTag>,"$values":[...]}: the elements, each read by `element`.
  template <class T, class ReadElement>
  Result<std::vector<T>> List(const JsonNode& root, std::string_view listTag, ReadElement element) const {
    if (root.kind != JsonNode::Kind::Object) return Expected(TopLevel, "a list object", root);
    const JsonNode* type = root.Member("$type");
    if (!type) return Expected(TopLevel, "a list object with a \"$type\" member", root);
    // The tag must match exactly, even if the elements themselves would be readable.
    if (type->kind != JsonNode::Kind::String || type->text != listTag)
      return Expected("$type", "the list tag \"" + std::string(listTag) + "\"", *type);
    const JsonNode* values = root.Member("$values");
    if (!values) return Expected(TopLevel, "a list object with a \"$values\" member", root);
    if (values->kind != JsonNode::Kind::Array) return Expected("$values", "an array", *values);
    std::vector<T> result;
    result.reserve(values->items.size());
    for (std::size_t i = 0; i < values->items.size(); ++i) {
      // The place string is a temporary that lives until this statement ends, so `element` must
      // not keep the view.
      auto read = element(values->items[i], Index("$values", i));
      if (!read) return read.GetError();
      result.push_back(std::move(read.Value()));
    }
    return result;
  }

 private:
  // Wraps a typed result as a SavedValue and passes an error on unchanged, so Value can return
  // every kind through one type.
  template <class T>
  static Result<SavedValue> Convert(Result<T> read) {
    if (!read) return read.GetError();
    return SavedValue(std::move(read.Value()));
  }

  // Borrowed, not copied: the string passed to the constructor must outlive the Reader.
  const std::string& _source;
};

}  // namespace

Result<std::int32_t> SaveReader::Integer(std::string_view text, const std::string& source) {
  auto document = detail::ParseJson(text, source);
  if (!document) return document.GetError();
  return Reader(source).Integer(document.Value(), TopLevel);
}

Result<std::vector<std::int32_t>> SaveReader::Integers(std::string_view text, const std::string& source) {
  auto document = detail::ParseJson(text, source);
  if (!document) return document.GetError();
  const Reader reader(source);
  return reader.List<std::int32_t>(
      document.Value(), ListTags::Integers,
      [&](const JsonNode& node, std::string_view place) { return reader.Integer(node, place); });
}

Result<std::vector<std::string>> SaveReader::Texts(std::string_view text, const std::string& source) {
  auto document = detail::ParseJson(text, source);
  if (!document) return document.GetError();
  const Reader reader(source);
  return reader.List<std::string>(document.Value(), ListTags::Texts,
                                  [&](const JsonNode& node, std::string_view place) -> Result<std::string> {
                                    // Unlike Reader::Text, null is refused here, because the
                                    // result holds plain strings.
                                    if (node.kind == JsonNode::Kind::String) return node.text;
                                    return reader.Expected(place, "a string", node);
                                  });
}

Result<std::vector<std::shared_ptr<IAttribute>>> SaveReader::Attributes(std::string_view text,
                                                                        const std::string& source) {
  auto read = ObjectList(text, ListTags::Attributes, ModelClass::Of<IAttribute>(), source);
  if (!read) return read.GetError();
  std::vector<std::shared_ptr<IAttribute>> attributes;
  attributes.reserve(read.Value().size());
  // ObjectList has already refused objects that fail the IAttribute class test, so this only
  // changes the pointer type and keeps the order.
  for (auto& object : read.Value()) attributes.push_back(std::dynamic_pointer_cast<IAttribute>(std::move(object)));
  return attributes;
}

// `elementClass` is the base each element must derive from; the concrete class comes from the
// element's own "$type", so one list can mix classes.
Result<std::vector<std::shared_ptr<ModelObject>>> SaveReader::ObjectList(std::string_view text,
                                                                         std::string_view listTag,
                                                                         const ModelClass& elementClass,
                                                                         const std::string& source) {
  auto document = detail::ParseJson(text, source);
  if (!document) return document.GetError();
  const Reader reader(source);
  return reader.List<std::shared_ptr<ModelObject>>(
      document.Value(), listTag,
      [&](const JsonNode& node, std::string_view place) { return reader.Object(node, elementClass, place); });
}

}  // namespace ragduel::attributes
