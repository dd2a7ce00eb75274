#pragma once
// ItemsConfig: the authored item templates ("_itemsDatas", polymorphic: each names its "$type",
// usually "ItemData"). Content is checked when read: two templates may not carry one item id.
#include <memory>
#include <vector>

#include "attributes/DataRecords.h"
#include "economy/ItemData.h"
#include "engine/json/ContentReader.h"

namespace ragduel::economy {

class ItemsConfig {
 public:
  ItemsConfig() = default;
  explicit ItemsConfig(std::vector<std::shared_ptr<attributes::SerializedData>> itemsDatas)
      : _itemsDatas(std::move(itemsDatas)) {}

  const std::vector<std::shared_ptr<attributes::SerializedData>>& ItemsDatas() const { return _itemsDatas; }

  static void ReadContent(engine::json::ContentReader& r, ItemsConfig& config);

 private:
  std::vector<std::shared_ptr<attributes::SerializedData>> _itemsDatas;
};

[[maybe_unused]] inline const bool ItemsConfigRegistered =
    engine::json::ContentTypes::Register<ItemsConfig>("ItemsConfig", &ItemsConfig::ReadContent);

}  // namespace ragduel::economy
