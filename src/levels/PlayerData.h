#pragma once
// PlayerData: the attribute values a level puts on the player's fighter, by tag (the battle flow
// applies them). Shared and read-mostly; empty on construction, and an empty one changes nothing.
#include "attributes/DataRecords.h"
#include "attributes/TagDictionary.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::levels {

class PlayerData : public attributes::SerializedData {
 public:
  PlayerData() = default;
  explicit PlayerData(attributes::TagDictionary attributes) : _attributes(std::move(attributes)) {}

  attributes::TagDictionary& Attributes() { return _attributes; }
  const attributes::TagDictionary& Attributes() const { return _attributes; }

 private:
  attributes::TagDictionary _attributes;
};

[[maybe_unused]] inline const bool PlayerDataRegistered = engine::json::ContentTypes::Register<PlayerData>(
    "PlayerData",
    [](engine::json::ContentReader& r, PlayerData& data) { r.OptionalField("_attributes", data.Attributes()); });

}  // namespace ragduel::levels
