#pragma once
// EnemyData: an authored configuration asset with the opponent's attributes for a level, by tag.
// Shared and read-mostly; its dictionary is empty on construction.
#include "attributes/DataRecords.h"
#include "attributes/TagDictionary.h"

namespace ragduel::attributes {

class EnemyData : public SerializedData {
 public:
  EnemyData() = default;
  explicit EnemyData(TagDictionary attributes) : _attributes(std::move(attributes)) {}

  TagDictionary& Attributes() { return _attributes; }
  const TagDictionary& Attributes() const { return _attributes; }

 private:
  TagDictionary _attributes;
};

}  // namespace ragduel::attributes
