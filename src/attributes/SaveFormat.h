#pragma once
// The type-tagged JSON of saves. Compact; every object starts with "$type" naming its class
// ("Implementations.Fundamentals.ArmorAttribute, Ragduel"), followed by its saved members (see
// ClassRegistry.h); every list is {"$type":<list tag>,"$values":[...]}; a single integer is the
// bare number. Scalars are written as detail/JsonWriter.h says.
//
// Reading creates each object from its "$type" (not from what the list declares), sets its saved
// fields directly (no clamping, no events), ignores unknown members and read-only properties, and
// keeps the constructor's defaults for missing ones. Malformed text, an unknown or foreign type
// tag, and a value of the wrong JSON kind fail the read with an error naming the source, the place
// and what was expected: "Equipment.database: $values[1]._value: expected a string or null, got
// the integer 3".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/ClassRegistry.h"
#include "attributes/Contracts.h"
#include "engine/core/Result.h"

namespace ragduel::attributes {

// The list tags. They are part of every saved file: never change one.
namespace ListTags {
inline constexpr std::string_view Attributes =
    "Collections.List<Implementations.Fundamentals.IAttribute, Ragduel>, Ragduel";
inline constexpr std::string_view Integers = "Collections.List<System.Int32, System>, Ragduel";
inline constexpr std::string_view Texts = "Collections.List<System.String, System>, Ragduel";
// Records of the levels and of the inventory (registered as Implementations.Gameplay.*).
inline constexpr std::string_view LevelParameters =
    "Collections.List<Implementations.Gameplay.LevelParameters, Ragduel>, Ragduel";
inline constexpr std::string_view ItemParameters =
    "Collections.List<Implementations.Gameplay.ItemParameters, Ragduel>, Ragduel";
}  // namespace ListTags

class SaveWriter {
 public:
  static std::string Integer(std::int32_t value);
  static std::string Integers(const std::vector<std::int32_t>& values);
  static std::string Texts(const std::vector<std::string>& values);
  // Every element must be non-null and of a registered class.
  static std::string Attributes(const std::vector<std::shared_ptr<IAttribute>>& attributes);

  // A list of saved records (LevelParameters, ItemParameters) under `listTag`.
  template <class T>
  static std::string Objects(std::string_view listTag, const std::vector<std::shared_ptr<T>>& objects) {
    std::vector<const ModelObject*> plain;
    plain.reserve(objects.size());
    for (const auto& object : objects) plain.push_back(object.get());
    return ObjectList(listTag, plain);
  }

 private:
  static std::string ObjectList(std::string_view listTag, const std::vector<const ModelObject*>& objects);
};

// `source` names the text in errors (the file name, as "Progression.database").
class SaveReader {
 public:
  static engine::Result<std::int32_t> Integer(std::string_view text, const std::string& source);
  static engine::Result<std::vector<std::int32_t>> Integers(std::string_view text, const std::string& source);
  static engine::Result<std::vector<std::string>> Texts(std::string_view text, const std::string& source);
  static engine::Result<std::vector<std::shared_ptr<IAttribute>>> Attributes(std::string_view text,
                                                                             const std::string& source);

  // A list of saved records of class T (or classes derived from it) under `listTag`.
  template <class T>
  static engine::Result<std::vector<std::shared_ptr<T>>> Objects(std::string_view text, std::string_view listTag,
                                                                 const std::string& source) {
    auto read = ObjectList(text, listTag, ModelClass::Of<T>(), source);
    if (!read) return read.GetError();
    std::vector<std::shared_ptr<T>> objects;
    objects.reserve(read.Value().size());
    for (auto& object : read.Value()) objects.push_back(std::dynamic_pointer_cast<T>(std::move(object)));
    return objects;
  }

 private:
  static engine::Result<std::vector<std::shared_ptr<ModelObject>>> ObjectList(std::string_view text,
                                                                              std::string_view listTag,
                                                                              const ModelClass& elementClass,
                                                                              const std::string& source);
};

}  // namespace ragduel::attributes
