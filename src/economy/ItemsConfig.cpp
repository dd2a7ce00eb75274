/*
 * Reads two kinds of authored content, the item templates and the inventory settings. Bad values
 * are reported through the reader, under the member they belong to.
 */
#include "economy/ItemsConfig.h"

#include <set>

#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "economy/InventoryConfig.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::economy {

std::string ItemData::Id() {
  auto id = GetAttribute<attributes::StaticsTag, attributes::IdAttribute>();
  return id ? id->Value() : std::string();
}

void ItemsConfig::ReadContent(engine::json::ContentReader& r, ItemsConfig& config) {
  r.Field("_itemsDatas", config._itemsDatas);
  if (r.Failed()) return;
  std::set<std::string> ids;
  for (std::size_t i = 0; i < config._itemsDatas.size(); ++i) {
    auto* item = dynamic_cast<ItemData*>(config._itemsDatas[i].get());
    // Entries of another class and templates with an empty id are not compared, so several
    // templates without an id can stand side by side.
    if (!item || item->Id().empty()) continue;
    // The set refuses an id it already holds; checking stops at the first repeat, and the error
    // names the later entry's index.
    if (!ids.insert(item->Id()).second)
      return r.Within("_itemsDatas", r.Node()["_itemsDatas"], [&] {
        r.Within(i, r.Node()[i], [&] { r.Fail("the item id \"" + item->Id() + "\" is given twice"); });
      });
  }
}

void InventoryConfig::ReadContent(engine::json::ContentReader& r, InventoryConfig& config) {
  r.Field("_inventoryDatabaseKey", config._inventoryDatabaseKey);
  // Skipped after a failed read, so one bad member does not draw a second complaint.
  if (!r.Failed() && !persistence::DatabaseManager::IsPlainKey(config._inventoryDatabaseKey))
    r.ExpectedOfMember("_inventoryDatabaseKey", "a plain file name (no '/', not empty)");
  r.OptionalField("_startingItemsParameters", config._startingItemsParameters);
}

}  // namespace ragduel::economy
