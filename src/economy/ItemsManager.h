#pragma once
// ItemsManager: the catalogue of item templates by item id, complete once constructed. One shared
// instance for the run (an entry point whose Initialize does nothing).
// Built from ItemsConfig in list order: every attributable with an IdAttribute under StaticsTag is
// entered under that id; others are skipped. A second template with a known id is refused with an
// error line (content files are checked for this when loaded).
#include <memory>
#include <string>
#include <unordered_map>

#include "attributes/DataRecords.h"
#include "economy/ItemsConfig.h"

namespace ragduel::economy {

class ItemsManager {
 public:
  explicit ItemsManager(std::shared_ptr<ItemsConfig> itemsConfig);
  void Initialize() {}

  // The template with that id; null when the id is empty or unknown.
  std::shared_ptr<attributes::SerializedData> GetItemData(const std::string& id) const;

 private:
  std::shared_ptr<ItemsConfig> _itemsConfig;
  std::unordered_map<std::string, std::shared_ptr<attributes::SerializedData>> _itemsDatas;
};

}  // namespace ragduel::economy
