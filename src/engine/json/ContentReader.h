#pragma once
// ContentReader: typed reading of one parsed content document with exact error places.
// Reading stops at the first error; its message names the file, the JSON path inside it and what
// was expected: `content/levels.json: levels[3].enemy.health: expected a number, got "high"`.
// After an error every further read does nothing, so a field reader never needs to check.
//
// Values are read by ContentValue<V> (specialise it for a new kind of value):
//   bool, integers (range-checked, no fractions), float/double, std::string, glm vectors as
//   [x, y, ...], std::vector<V>, std::map<std::string, V>, std::optional<V> (null is none),
//   std::shared_ptr<Base> (an object whose "$type" names a registered type derived from Base),
//   TypeKeyedMap<Key, V> (members keyed by a registered type name), and every registered record
//   type (an object read by its registered field reader).
// A record's members must all be read: an unknown member is an error (a misspelt optional field
// would otherwise silently keep its default).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/json/ContentTypes.h"

namespace ragduel::engine::json {

// Member order of authored objects is kept (type-keyed dictionaries keep their authored order).
using Json = nlohmann::ordered_json;

// The member naming the concrete type of a polymorphic element.
inline constexpr std::string_view TypeMember = "$type";

template <class V, class Enable = void>
struct ContentValue;

// Entries keyed by a content type name: {"CharacteristicsTag": [...], "EquipmentsTag": [...]}.
// Each key is a fresh default object of the named type, seen as Key; authored order is kept.
template <class Key, class V>
struct TypeKeyedMap {
  std::vector<std::pair<std::shared_ptr<Key>, V>> entries;
};

class ContentReader {
 public:
  ContentReader(const Json& root, std::string file);

  // Members of the record being read (only inside a registered field reader).
  template <class V>
  void Field(std::string_view name, V& out) {
    ReadMember(name, out, true);
  }
  // A missing member keeps `out` as it is (its default).
  template <class V>
  void OptionalField(std::string_view name, V& out) {
    ReadMember(name, out, false);
  }
  // Whether the record has the member; counts as reading it.
  bool Has(std::string_view name);

  // Runs the registered field reader of base class B on `object` (a type reads its base's fields).
  template <class B>
  void Inherit(B& object) {
    const ContentTypeInfo* info = ContentTypes::Find(std::type_index(typeid(B)));
    RAGDUEL_ASSERT(info, "Inherit of a content type that is not registered");
    if (info->read && !Failed()) info->read(*this, static_cast<void*>(&object));
  }

  // For ContentValue specialisations: the node being read and how to descend into it.
  const Json& Node() const { return *_node; }
  template <class V>
  void Read(V& out) {
    if (!Failed()) ContentValue<V>::Read(*this, out);
  }
  template <class V>
  void ReadElement(std::size_t index, const Json& element, V& out) {
    Within(index, element, [&] { Read(out); });
  }
  template <class V>
  void ReadMemberValue(std::string_view key, const Json& member, V& out) {
    Within(key, member, [&] { Read(out); });
  }
  // Runs f with `child` as the current node, one path step (a member key or an element index)
  // deeper; does nothing after an error.
  template <class F>
  void Within(std::string_view key, const Json& child, F&& f) {
    Within(Segment{std::string(key), 0}, child, f);
  }
  template <class F>
  void Within(std::size_t index, const Json& child, F&& f) {
    Within(Segment{{}, index}, child, f);
  }
  // Reads the current object as a record of the given type: runs its field reader, then refuses
  // members the reader did not read ("$type" is always allowed: the caller checked it).
  void ReadRecord(const ContentTypeInfo& info, void* object);
  // Text fields that name a fixed set of values (enumerations).
  template <class V>
  void ReadChoice(V& out, std::initializer_list<std::pair<std::string_view, V>> choices);

  // Records "expected <what>, got <the current node>" at the current path (first error wins).
  void Expected(std::string_view what);
  // Records "expected <what>, got <its value>" at the current object's member `key`: for a check
  // made on a member after it was read (a range, a relation to another member).
  void ExpectedOfMember(std::string_view key, std::string_view what);
  // Records "<message>" at the current path (first error wins).
  void Fail(std::string_view message);
  bool Failed() const { return _error.has_value(); }
  // The whole message of the first error, when there was one.
  const std::optional<std::string>& Error() const { return _error; }
  // "levels[3].enemy.health"; "(root)" for the document itself.
  std::string Path() const;
  const std::string& File() const { return _file; }

  // Short text of a node for messages: scalars as JSON, "an object", "an array".
  static std::string Describe(const Json& node);

 private:
  struct Segment {
    std::string key;  // empty for an element
    std::size_t index = 0;
  };
  template <class F>
  void Within(Segment segment, const Json& child, F& f) {
    if (Failed()) return;
    const Json* parent = _node;
    _path.push_back(std::move(segment));
    _node = &child;
    f();
    _node = parent;
    _path.pop_back();
  }
  template <class V>
  void ReadMember(std::string_view name, V& out, bool required);

  const Json* _node;
  std::string _file;
  std::vector<Segment> _path;
  // Names read so far in each record being read, innermost last.
  std::vector<std::vector<std::string>> _consumed;
  std::optional<std::string> _error;
};

template <class V>
void ContentReader::ReadMember(std::string_view name, V& out, bool required) {
  if (Failed()) return;
  RAGDUEL_ASSERT(!_consumed.empty() && _node->is_object(), "Field outside a record's field reader");
  _consumed.back().emplace_back(name);
  auto it = _node->find(name);
  if (it == _node->end()) {
    if (required) Fail("missing required member \"" + std::string(name) + "\"");
    return;
  }
  ReadMemberValue(name, *it, out);
}

template <class V>
void ContentReader::ReadChoice(V& out, std::initializer_list<std::pair<std::string_view, V>> choices) {
  if (_node->is_string()) {
    const auto& text = _node->template get_ref<const std::string&>();
    for (const auto& [name, value] : choices)
      if (name == text) {
        out = value;
        return;
      }
  }
  std::string names;
  for (const auto& choice : choices) names += (names.empty() ? "" : ", ") + ("\"" + std::string(choice.first) + "\"");
  Expected("one of " + names);
}

// ---- Values -----------------------------------------------------------------------------------

// Registered record types, read by value.
template <class V, class Enable>
struct ContentValue {
  static void Read(ContentReader& r, V& out) {
    const ContentTypeInfo* info = ContentTypes::Find(std::type_index(typeid(V)));
    RAGDUEL_ASSERT(info, "reading a record type that is not registered with ContentTypes");
    if (!r.Node().is_object()) return r.Expected("an object (" + info->name + ")");
    auto tag = r.Node().find(TypeMember);
    if (tag != r.Node().end() && !(tag->is_string() && tag->template get_ref<const std::string&>() == info->name))
      return r.Within(TypeMember, *tag, [&] { r.Expected("\"" + info->name + "\""); });
    r.ReadRecord(*info, &out);
  }
};

template <>
struct ContentValue<bool> {
  static void Read(ContentReader& r, bool& out) {
    if (!r.Node().is_boolean()) return r.Expected("true or false");
    out = r.Node().get<bool>();
  }
};

template <class V>
struct ContentValue<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(ContentReader& r, V& out) {
    const Json& node = r.Node();
    using Limits = std::numeric_limits<V>;
    bool inRange = false;
    if (node.is_number_unsigned()) {
      inRange = node.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (node.is_number_integer()) {
      const auto value = node.get<std::int64_t>();
      inRange = value >= 0 ? static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max())
                           : std::is_signed_v<V> && value >= static_cast<std::int64_t>(Limits::min());
    } else {
      return r.Expected("an integer");
    }
    if (!inRange)
      return r.Expected("an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()));
    out = node.get<V>();
  }
};

template <class V>
struct ContentValue<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Read(ContentReader& r, V& out) {
    if (!r.Node().is_number()) return r.Expected("a number");
    const double value = r.Node().get<double>();
    if (value > static_cast<double>(std::numeric_limits<V>::max()) ||
        value < -static_cast<double>(std::numeric_limits<V>::max()))
      return r.Expected("a number within the range of a " + std::string(sizeof(V) == 4 ? "float" : "double"));
    out = static_cast<V>(value);
  }
};

template <>
struct ContentValue<std::string> {
  static void Read(ContentReader& r, std::string& out) {
    if (!r.Node().is_string()) return r.Expected("a string");
    out = r.Node().get<std::string>();
  }
};

template <glm::length_t N, class T, glm::qualifier Q>
struct ContentValue<glm::vec<N, T, Q>> {
  static void Read(ContentReader& r, glm::vec<N, T, Q>& out) {
    if (!r.Node().is_array() || r.Node().size() != static_cast<std::size_t>(N))
      return r.Expected("an array of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) r.ReadElement(static_cast<std::size_t>(i), r.Node()[i], out[i]);
  }
};

template <class V, class A>
struct ContentValue<std::vector<V, A>> {
  static void Read(ContentReader& r, std::vector<V, A>& out) {
    if (!r.Node().is_array()) return r.Expected("an array");
    std::vector<V, A> values(r.Node().size());
    for (std::size_t i = 0; i < values.size() && !r.Failed(); ++i) {
      if constexpr (std::is_same_v<V, bool>) {  // std::vector<bool> hands out proxies, not bool&
        bool value = false;
        r.ReadElement(i, r.Node()[i], value);
        values[i] = value;
      } else {
        r.ReadElement(i, r.Node()[i], values[i]);
      }
    }
    if (!r.Failed()) out = std::move(values);
  }
};

template <class V, class C, class A>
struct ContentValue<std::map<std::string, V, C, A>> {
  static void Read(ContentReader& r, std::map<std::string, V, C, A>& out) {
    if (!r.Node().is_object()) return r.Expected("an object");
    std::map<std::string, V, C, A> values;
    for (const auto& [key, member] : r.Node().items()) r.ReadMemberValue(key, member, values[key]);
    if (!r.Failed()) out = std::move(values);
  }
};

template <class V>
struct ContentValue<std::optional<V>> {
  static void Read(ContentReader& r, std::optional<V>& out) {
    if (r.Node().is_null()) return out.reset();
    V value{};
    r.Read(value);
    if (!r.Failed()) out = std::move(value);
  }
};

namespace detail {
// One step of a path in the form errors use: "levels[3].enemy", `tags["A.B"]`.
void AppendPathKey(std::string& path, std::string_view key);
void AppendPathIndex(std::string& path, std::size_t index);
// Creates a default object of the type named `name`, seen as `base`, keeping the object itself in
// `concrete` (to read its fields). Records an error at the reader's current place and returns null
// when the name is unknown, names an abstract type or one that is not a `base`.
std::shared_ptr<void> CreateNamed(ContentReader& r, const std::string& name, std::type_index base,
                                  std::shared_ptr<void>& concrete);
// Reads the current node as a polymorphic element of `base` (an object with "$type").
std::shared_ptr<void> ReadPolymorphic(ContentReader& r, std::type_index base);
}  // namespace detail

template <class B>
struct ContentValue<std::shared_ptr<B>> {
  static void Read(ContentReader& r, std::shared_ptr<B>& out) {
    auto object = detail::ReadPolymorphic(r, std::type_index(typeid(B)));
    if (!r.Failed()) out = std::static_pointer_cast<B>(std::move(object));
  }
};

template <class Key, class V>
struct ContentValue<TypeKeyedMap<Key, V>> {
  static void Read(ContentReader& r, TypeKeyedMap<Key, V>& out) {
    if (!r.Node().is_object()) return r.Expected("an object keyed by type names");
    TypeKeyedMap<Key, V> values;
    for (const auto& item : r.Node().items()) {
      // Named copies: clang 14 cannot capture structured bindings in a lambda.
      const std::string& name = item.key();
      const auto& member = item.value();
      r.Within(name, member, [&] {
        std::shared_ptr<void> concrete;
        auto key = detail::CreateNamed(r, name, std::type_index(typeid(Key)), concrete);
        if (r.Failed()) return;
        values.entries.emplace_back(std::static_pointer_cast<Key>(std::move(key)), V{});
        r.Read(values.entries.back().second);
      });
    }
    if (!r.Failed()) out = std::move(values);
  }
};

}  // namespace ragduel::engine::json
