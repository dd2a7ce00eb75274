#pragma once
// The attribute model as authored content: every tag and every attribute class that content may
// name is a content type under its short class name ("StaticsTag", "HealthAttribute"), whose
// members are the class's saved fields ("_value", "_minValue", ...; see attributes/ClassRegistry.h),
// each optional (a missing one keeps the constructor's default), set directly without clamping or
// events, as a save is read. Read-only properties are not authored.
//
// A TagDictionary is authored as an object keyed by tag names, each holding a list of attributes:
//   {"CharacteristicsTag": [{"$type": "HealthAttribute", "_value": 120.0, "_maxValue": 120.0}]}
// EnemyData is the content type "EnemyData" with its dictionary "_attributes".
//
// Registration happens once per program, before main, in any program that includes this header;
// nothing else registers these classes with engine/json, so adding an authorable attribute class
// is one line in AuthoredAttributes.cpp.
#include <memory>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/TagDictionary.h"
#include "engine/json/ContentReader.h"

namespace ragduel::attributes {

// Registers the tags, the attribute classes and EnemyData with engine::json::ContentTypes.
bool RegisterAuthoredAttributes();
[[maybe_unused]] inline const bool AuthoredAttributesRegistered = RegisterAuthoredAttributes();

// Reads the saved fields of `object` (of exactly `type`, a ClassRegistry class) as optional members.
void ReadSavedFields(engine::json::ContentReader& reader, attributes::ModelObject& object, const std::type_info& type);

}  // namespace ragduel::attributes

namespace ragduel::engine::json {

template <>
struct ContentValue<attributes::TagDictionary> {
  static void Read(ContentReader& r, attributes::TagDictionary& out) {
    TypeKeyedMap<attributes::ITag, std::vector<std::shared_ptr<attributes::IAttribute>>> authored;
    r.Read(authored);
    if (r.Failed()) return;
    attributes::TagDictionary dictionary;
    for (auto& [tag, list] : authored.entries) {
      auto& stored = dictionary.FindOrAdd(tag);
      stored.insert(stored.end(), list.begin(), list.end());
    }
    out = std::move(dictionary);
  }
};

}  // namespace ragduel::engine::json
