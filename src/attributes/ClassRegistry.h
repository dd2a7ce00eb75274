#pragma once
// ClassRegistry: the one table of the model's classes. Each saveable or compared class registers,
// once, its stable name and, through its DescribeMembers, its saved members:
//
//   // ArmorAttribute.cpp, at namespace scope next to the class's other definitions:
//   RAGDUEL_REGISTER_CLASS(ArmorAttribute, "Implementations.Fundamentals");
//
// The registered name serves three uses: the class-name hash of equality by class (the short name,
// "ArmorAttribute"), the JSON type tag of saves ("Implementations.Fundamentals.ArmorAttribute,
// Ragduel") and lookups from such a tag back to the class. The names are data: saved files hold
// them, so a registered name never changes.
//
// Saved members, in the order they are written: a class's own fields (declaration order), then
// its base's members, then public read-only properties that saves carry (written, never read):
//
//   void LevelParameters::DescribeMembers(attributes::SavedMembers& members) {
//     members.Field("_id", &LevelParameters::_id).Field("_starsCount", &LevelParameters::_starsCount);
//     Base::DescribeMembers(members);   // when the base saves fields too
//     members.Property("Id", &LevelParameters::Id).Property("StarsCount", &LevelParameters::StarsCount);
//   }
//
// Linking: the macro defines an inline variable whose initializer registers the class before main.
// It may stand in a header (every program that includes the header registers the class) or in the
// .cpp that defines the class's first out-of-line virtual function (that .cpp is then linked
// whenever the class is used). ragduel_attributes itself is linked whole, so each of its classes is
// known to every program that links it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "attributes/ModelObject.h"
#include "engine/core/Assert.h"
#include "engine/render/Color.h"

namespace ragduel::attributes {

// The fixed module name written after every own class name in type tags.
inline constexpr std::string_view ModuleName = "Ragduel";

// A saved scalar: integer, 32-bit float, text (none = JSON null), boolean or colour.
using SavedValue = std::variant<std::int32_t, float, std::optional<std::string>, bool, engine::render::Color>;
enum class SavedKind { Integer, Float, Text, Boolean, Color };  // the variant's alternatives, in order

struct SavedMember {
  std::string name;  // the JSON member name ("_value", "Id")
  SavedKind kind;
  std::function<SavedValue(const ModelObject&)> get;
  // Sets the field directly (no clamping, no events). Empty for properties: ignored when reading.
  std::function<void(ModelObject&, const SavedValue&)> set;
};

namespace detail {
template <class V>
struct SavedField;
template <>
struct SavedField<std::int32_t> {
  static constexpr SavedKind Kind = SavedKind::Integer;
  static SavedValue Get(std::int32_t v) { return v; }
  static std::int32_t Set(const SavedValue& v) { return std::get<std::int32_t>(v); }
};
template <>
struct SavedField<float> {
  static constexpr SavedKind Kind = SavedKind::Float;
  static SavedValue Get(float v) { return v; }
  static float Set(const SavedValue& v) { return std::get<float>(v); }
};
template <>
struct SavedField<bool> {
  static constexpr SavedKind Kind = SavedKind::Boolean;
  static SavedValue Get(bool v) { return v; }
  static bool Set(const SavedValue& v) { return std::get<bool>(v); }
};
template <>
struct SavedField<std::optional<std::string>> {
  static constexpr SavedKind Kind = SavedKind::Text;
  static SavedValue Get(const std::optional<std::string>& v) { return v; }
  static std::optional<std::string> Set(const SavedValue& v) { return std::get<std::optional<std::string>>(v); }
};
// A plain text field is never missing when written; a saved null reads back as empty text.
template <>
struct SavedField<std::string> {
  static constexpr SavedKind Kind = SavedKind::Text;
  static SavedValue Get(const std::string& v) { return std::optional<std::string>(v); }
  static std::string Set(const SavedValue& v) { return std::get<std::optional<std::string>>(v).value_or(""); }
};
template <>
struct SavedField<engine::render::Color> {
  static constexpr SavedKind Kind = SavedKind::Color;
  static SavedValue Get(const engine::render::Color& v) { return v; }
  static engine::render::Color Set(const SavedValue& v) { return std::get<engine::render::Color>(v); }
};
// A default constructor of T as a plain function; null when T is abstract or has none.
template <class T>
std::shared_ptr<ModelObject> (*DefaultCreator())() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    return []() -> std::shared_ptr<ModelObject> { return std::make_shared<T>(); };
  else
    return nullptr;
}
}  // namespace detail

// The ordered member list a class's DescribeMembers fills.
class SavedMembers {
 public:
  template <class C, class V>
  SavedMembers& Field(std::string name, V C::*field) {
    static_assert(std::is_base_of_v<ModelObject, C>, "saved classes derive from ModelObject");
    using F = detail::SavedField<V>;
    _members.push_back(SavedMember{
        std::move(name), F::Kind,
        [field](const ModelObject& object) { return F::Get(static_cast<const C&>(object).*field); },
        [field](ModelObject& object, const SavedValue& value) { static_cast<C&>(object).*field = F::Set(value); }});
    return *this;
  }

  template <class C, class R>
  SavedMembers& Property(std::string name, R (C::*getter)() const) {
    static_assert(std::is_base_of_v<ModelObject, C>, "saved classes derive from ModelObject");
    using F = detail::SavedField<std::remove_cvref_t<R>>;
    _members.push_back(SavedMember{
        std::move(name), F::Kind,
        [getter](const ModelObject& object) { return F::Get((static_cast<const C&>(object).*getter)()); }, nullptr});
    return *this;
  }

  const std::vector<SavedMember>& Members() const { return _members; }

 private:
  std::vector<SavedMember> _members;
};

struct ClassInfo {
  std::type_index type;
  std::string name;                          // "ArmorAttribute"
  std::string fullName;                      // "Implementations.Fundamentals.ArmorAttribute"
  std::string typeTag;                       // "Implementations.Fundamentals.ArmorAttribute, Ragduel"
  std::size_t nameHash;                      // hash of `name`
  std::shared_ptr<ModelObject> (*create)();  // null for abstract classes and interfaces
  std::vector<SavedMember> members;
};

// A class as a run-time parameter (of container operations, of the save reader): its exact-class
// identity, its instance-of test and a default constructor (null for abstract classes).
struct ModelClass {
  const std::type_info* exact;
  bool (*isInstance)(const ModelObject&);
  std::shared_ptr<ModelObject> (*create)();

  template <class T>
  static const ModelClass& Of() {
    static const ModelClass key{&typeid(T),
                                [](const ModelObject& object) { return dynamic_cast<const T*>(&object) != nullptr; },
                                detail::DefaultCreator<T>()};
    return key;
  }
};

class ClassRegistry {
 public:
  // Registers C under `classNamespace` + "." + `name`. Registering a class or a tag twice is a
  // programmer error.
  template <class C>
  static bool Register(std::string_view classNamespace, std::string_view name) {
    static_assert(std::is_base_of_v<ModelObject, C>, "registered classes derive from ModelObject");
    SavedMembers members;
    C::DescribeMembers(members);
    Add(typeid(C), classNamespace, name, detail::DefaultCreator<C>(), members.Members());
    return true;
  }

  static const ClassInfo* Find(const std::type_info& type);
  static const ClassInfo* FindByTag(std::string_view typeTag);
  // The registration of `type`; asserts that there is one.
  static const ClassInfo& Get(const std::type_info& type);

  // The class-name hash of equality by class.
  template <class C>
  static std::size_t HashOf() {
    static const std::size_t hash = Get(typeid(C)).nameHash;
    return hash;
  }

  // FNV-1a over the text: deterministic across runs and platforms.
  static std::size_t HashName(std::string_view name);

 private:
  static void Add(const std::type_info& type, std::string_view classNamespace, std::string_view name,
                  std::shared_ptr<ModelObject> (*create)(), std::vector<SavedMember> members);
};

}  // namespace ragduel::attributes

// At namespace scope (inside the class's namespace): registers Class under Namespace.Class.
#define RAGDUEL_REGISTER_CLASS(Class, Namespace)                \
  [[maybe_unused]] inline const bool RagduelRegistered##Class = \
      ::ragduel::attributes::ClassRegistry::Register<Class>(Namespace, #Class)
