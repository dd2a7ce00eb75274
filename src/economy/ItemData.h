#pragma once
// ItemData: the authored template of an item; its attributes describe it and its IdAttribute
// under StaticsTag is the item id. Shared and read-mostly for the run. Every ItemData equals every
// other one, and all hash as the text "ItemData".
#include "attributes/Attributable.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::economy {

class ItemData : public attributes::AttributableSerializedData {
 public:
  ItemData() = default;
  explicit ItemData(attributes::TagDictionary attributes) : AttributableSerializedData(std::move(attributes)) {}

  bool Equals(const attributes::ModelObject* other) const override {
    return dynamic_cast<const ItemData*>(other) != nullptr;
  }
  std::size_t GetHashCode() const override { return attributes::ClassRegistry::HashName("ItemData"); }

  // The IdAttribute's text under StaticsTag; empty without one.
  std::string Id();
};

[[maybe_unused]] inline const bool ItemDataRegistered =
    engine::json::ContentTypes::Register<ItemData, attributes::SerializedData>(
        "ItemData",
        [](engine::json::ContentReader& r, ItemData& data) { r.OptionalField("_attributes", data.Attributes()); });

}  // namespace ragduel::economy
