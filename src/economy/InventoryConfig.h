#pragma once
// InventoryConfig: the database key of the saved inventory (a plain file name, checked when read)
// and the items given on a first start.
#include <string>
#include <vector>

#include "economy/ItemParameters.h"
#include "engine/json/ContentReader.h"

namespace ragduel::economy {

class InventoryConfig {
 public:
  InventoryConfig() = default;
  InventoryConfig(std::string inventoryDatabaseKey, std::vector<ItemParameters> startingItemsParameters)
      : _inventoryDatabaseKey(std::move(inventoryDatabaseKey)),
        _startingItemsParameters(std::move(startingItemsParameters)) {}

  const std::string& InventoryDatabaseKey() const { return _inventoryDatabaseKey; }
  const std::vector<ItemParameters>& StartingItemsParameters() const { return _startingItemsParameters; }

  static void ReadContent(engine::json::ContentReader& r, InventoryConfig& config);

 private:
  std::string _inventoryDatabaseKey;
  std::vector<ItemParameters> _startingItemsParameters;
};

[[maybe_unused]] inline const bool InventoryConfigRegistered =
    engine::json::ContentTypes::Register<InventoryConfig>("InventoryConfig", &InventoryConfig::ReadContent);

}  // namespace ragduel::economy
