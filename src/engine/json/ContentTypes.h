#pragma once
// ContentTypes: the one registry of authored content types. A type registers its name (the text
// authored in "$type" members and in type-keyed dictionaries), how to create it, and how to read
// its fields, once, in its own header or source file:
//
//   inline const bool LevelsConfigRegistered = engine::json::ContentTypes::Register<LevelsConfig>(
//       "LevelsConfig", [](engine::json::ContentReader& r, LevelsConfig& c) {
//         r.Field("_levels", c._levels);
//       });
//
// An inline variable in the class's header is initialized in any program that includes the
// header; a namespace-scope registrar in a .cpp of a static library is only kept when that .cpp
// is linked for another reason (put it next to the class's other definitions).
// A type listed with bases (Register<SwordData, IItemData>) may stand in polymorphic lists of
// those bases. Registration happens before loading starts; lookups are thread-safe.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace ragduel::engine::json {

class ContentReader;

struct ContentTypeInfo {
  using Upcast = std::shared_ptr<void> (*)(std::shared_ptr<void>);

  std::string name;
  std::type_index type;
  std::shared_ptr<void> (*create)() = nullptr;      // null for abstract types
  std::function<void(ContentReader&, void*)> read;  // may be empty: a type without fields
  // The type itself first, then each registered base: converts a pointer to the type into one to
  // that base (multiple inheritance moves the address, so a plain reinterpretation is wrong).
  std::vector<std::pair<std::type_index, Upcast>> upcasts;

  // A fresh default object seen as `base`, or null when this type is abstract or not a `base`.
  std::shared_ptr<void> CreateAs(std::type_index base, std::shared_ptr<void>& concrete) const;
  bool IsA(std::type_index base) const;
};

class ContentTypes {
 public:
  // Registers T under `name`. A second registration of the name or of T is a programmer error.
  // Returns true so that it can initialize a registrar variable.
  template <class T, class... Bases>
  static bool Register(std::string name, std::function<void(ContentReader&, T&)> reader = {}) {
    static_assert((std::is_base_of_v<Bases, T> && ...), "each listed base must be a base of T");
    ContentTypeInfo info{std::move(name), std::type_index(typeid(T)), nullptr, {}, {}};
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    if (reader)
      info.read = [reader = std::move(reader)](ContentReader& r, void* object) { reader(r, *static_cast<T*>(object)); };
    info.upcasts.emplace_back(std::type_index(typeid(T)), [](std::shared_ptr<void> p) { return p; });
    (info.upcasts.emplace_back(std::type_index(typeid(Bases)),
                               [](std::shared_ptr<void> p) {
                                 return std::shared_ptr<void>(std::shared_ptr<Bases>(std::static_pointer_cast<T>(p)));
                               }),
     ...);
    Add(std::move(info));
    return true;
  }

  // Null when nothing is registered under the name or for the type.
  static const ContentTypeInfo* Find(std::string_view name);
  static const ContentTypeInfo* Find(std::type_index type);

  // The registered name of a type, else its C++ name without namespaces (for error messages).
  static std::string NameOf(std::type_index type);
  template <class T>
  static std::string NameOf() {
    return NameOf(std::type_index(typeid(T)));
  }

 private:
  static void Add(ContentTypeInfo info);
};

}  // namespace ragduel::engine::json
